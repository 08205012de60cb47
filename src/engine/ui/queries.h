#pragma once

#include "engine/scene/object.h"
#include "engine/ui/box.h"

// All in screen pixels from the bottom left.
namespace ui {

/// The object that a touch there would press: a control, or a graphic that blocks.
engine::Handle<engine::Object> TopmostAt(Vec2 point);

/// The upright box round an object's rectangle.
Box ScreenBounds(engine::Object& object);
inline Vec2 ScreenPosition(const engine::Object& object) {
    return object.Position();
}

/// A point at which a finger reaches this object: what it presses there is the object, a part of it, or the control
/// that it is a part of.
std::optional<Vec2> ReachablePoint(engine::Object& object);

}  // namespace ui
