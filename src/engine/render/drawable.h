#pragma once

#include "engine/scene/component.h"

namespace render {

struct DrawList;

/// A component that takes part in pictures while it is live.
class Drawable : public engine::Component {
public:
    /// Adds what it shows to one pass of drawing.
    virtual void AddTo(DrawList& list) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Cameras skip everything on and below this object: its owner draws it, with `DrawSubtree`.
class DrawnApart : public engine::Component {};

}  // namespace render
