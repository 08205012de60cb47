#pragma once

#include "engine/ui/layout.h"

namespace ui {

class Painter;

/// Something that is drawn in its rectangle, after its parent and before its children.
class Graphic : public Arranger {
public:
    engine::Color Color;
    bool Grey = false;
    bool Blocks = false;  ///< Touches stop here. Without it only controls take them.

    virtual void Paint(Painter& painter) = 0;

protected:
    void OnCreate() override { Frame(); }

private:
    FIELDS(Color, Grey, Blocks)
};

}  // namespace ui
