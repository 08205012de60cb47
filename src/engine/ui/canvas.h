#pragma once

#include <vector>

#include "engine/scene/system.h"
#include "engine/ui/rect.h"

namespace ui {

/// The root of a piece of UI. A screen canvas covers the window, scaled so that 1920×1080 units always fit. Inside
/// another canvas it only lifts its subtree to its own Order. A world canvas is drawn where its object is.
class Canvas : public Element {
public:
    int Order = 0;  ///< Higher is drawn later and touched first.
    bool World = false;

    /// Sizes it to the window and lays out all below it.
    void Arrange();

private:
    void OnEnable() override;
    void OnDisable() override;

    FIELDS(Order, World)
};

/// The live canvases.
class Canvases : public engine::System {
public:
    Canvases();
    static Canvases& Get() { return engine::SystemOf<Canvases>(); }

    /// In drawing order.
    std::vector<Canvas*> OnScreen() const;
    std::vector<Canvas*> InWorld() const;

    void Step(engine::Phase phase) override;

private:
    friend class Canvas;
    std::vector<Canvas*> Live;
};

/// Lays a subtree out now, for code that needs sizes before the frame ends.
void UpdateLayout(engine::Object& object);

}  // namespace ui
