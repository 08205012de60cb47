#pragma once

#include "engine/ui/graphic.h"

namespace ui {

/// Draws the meshes and particles below its object at its place in the UI's order. They are measured in canvas units,
/// so a model in metres wants a scale of some hundreds.
class ModelView : public Graphic {
public:
    void Paint(Painter& painter) override;

private:
    void OnCreate() override;
};

}  // namespace ui
