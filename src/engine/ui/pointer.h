#pragma once

#include <map>

#include "engine/scene/system.h"
#include "engine/ui/rect.h"

namespace engine {
struct Touch;
}

namespace ui {

struct PointerEvent {
    Vec2 Position;  ///< Screen pixels.
    Vec2 Delta;
    Vec2 PressPosition;
    bool Dragged = false;    ///< The finger has strayed from where it came down.
    bool Cancelled = false;  ///< A scroll view took the finger, or the window lost the focus.
};

/// Takes touches within its rectangle. A press goes to all controls of the topmost object that has one; a drag, and the
/// wheel, to the nearest control from there upward that scrolls or slides.
class Control : public Element {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Always follows a press, unless the control is gone by then.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, when the finger lifts within the rectangle.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnHover(bool /*over*/) {}

    virtual bool TakesDrags() const { return false; }
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd() {}
    /// True when it has used the wheel.
    virtual bool OnWheel(float /*notches*/) { return false; }
};

/// Turns this frame's touches into calls on controls.
class Pointers : public engine::System {
public:
    void Step(engine::Phase phase) override;

private:
    struct Finger {
        PointerEvent Event;
        engine::Handle<engine::Object> Pressed;
        engine::Handle<Control> Dragging;
    };

    void Begin(const engine::Touch& touch);
    static void Move(Finger& finger, const engine::Touch& touch);
    static void End(Finger& finger, bool cancelled);
    void FollowMouse();

    std::map<int, Finger> Fingers;
    engine::Handle<engine::Object> Hovered;
};

}  // namespace ui
