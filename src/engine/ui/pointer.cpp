/*
 * Carries touches from press to release as calls on controls, then handles mouse hover and the
 * wheel. Step works in the Input phase: Begin makes a finger's record in Fingers, Move updates it
 * from that same step on, and End closes it before it is erased. The press and drag targets are
 * found in Begin and kept in the record.
 */
#include "engine/ui/pointer.h"

#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/ui/queries.h"

namespace ui {
namespace {

using engine::Handle;
using engine::Object;

constexpr float DragShareOfHeight = 0.015f;

// Loops over a copy of the component list, since an action may add or remove components on the
// object.
void ForControls(Handle<Object> object, const auto& action) {
    if (!object) return;
    for (engine::Component* component : std::vector(object->Components())) {
        auto* control = dynamic_cast<Control*>(component);
        if (control && control->IsLive()) engine::Guarded(control, [&] { action(*control); });
    }
}

// Once a control has accepted, the others on its object are not asked. FollowMouse relies on this,
// because its question is the OnWheel call itself.
Handle<Control> NearestControl(Handle<Object> object, const auto& accepts) {
    for (Handle<Control> found; object; object = object->Parent()) {
        ForControls(object, [&](Control& control) {
            if (!found && accepts(control)) found = control;
        });
        if (found) return found;
    }
    return {};
}

}  // namespace

void Pointers::Step(engine::Phase phase) {
    if (phase != engine::Phase::Input) return;
    for (const engine::Touch& touch : engine::Input::Get().Touches()) {
        if (touch.PassesUi) continue;
        if (touch.Phase == engine::TouchPhase::Began) Begin(touch);
        // A touch whose start was not taken here has no record, and is ignored until it ends.
        const auto finger = Fingers.find(touch.Id);
        if (finger == Fingers.end()) continue;
        Move(finger->second, touch);
        if (!touch.IsOver()) continue;
        End(finger->second, touch.Phase == engine::TouchPhase::Cancelled);
        Fingers.erase(finger);
    }
    FollowMouse();
}

void Pointers::Begin(const engine::Touch& touch) {
    Finger& finger = Fingers[touch.Id] = {{touch.Position, {}, touch.Position}, TopmostAt(touch.Position)};
    finger.Dragging = NearestControl(finger.Pressed, [](const Control& control) { return control.TakesDrags(); });
    ForControls(finger.Pressed, [&](Control& control) { control.OnPointerDown(finger.Event); });
}

void Pointers::Move(Finger& finger, const engine::Touch& touch) {
    PointerEvent& event = finger.Event;
    event.Position = touch.Position;
    event.Delta = touch.Delta;
    // Stays set once true, even if the finger comes back. On a screen 1000 pixels high it takes a
    // move of more than 15 pixels.
    event.Dragged |=
        glm::distance(event.Position, event.PressPosition) > DragShareOfHeight * engine::Device::Get().ScreenSize.y;
    if (!event.Dragged || !finger.Dragging || !finger.Dragging->IsLive()) return;

    // A drag handled by another object ends the press early, as when a button is pulled along with
    // its scroll view. Emptying Pressed keeps End from sending a second OnPointerUp.
    if (finger.Pressed && finger.Pressed != &finger.Dragging->Owner()) {
        event.Cancelled = true;
        ForControls(std::exchange(finger.Pressed, {}), [&](Control& control) { control.OnPointerUp(event); });
    }
    finger.Dragging->OnDrag(event);
}

void Pointers::End(Finger& finger, bool cancelled) {
    PointerEvent& event = finger.Event;
    event.Cancelled |= cancelled;
    const bool wasDragging = event.Dragged && finger.Dragging;
    // Decided before OnPointerUp runs, as a handler may change what lies under the finger.
    const bool isClick = !event.Cancelled && !wasDragging && TopmostAt(event.Position) == finger.Pressed;
    ForControls(finger.Pressed, [&](Control& control) { control.OnPointerUp(event); });
    if (isClick) ForControls(finger.Pressed, [&](Control& control) { control.OnPointerClick(event); });
    if (wasDragging) finger.Dragging->OnDragEnd();
}

void Pointers::FollowMouse() {
    const engine::Input& input = engine::Input::Get();
    const Handle<Object> under = input.Hover ? TopmostAt(*input.Hover) : nullptr;
    if (under != Hovered) {
        ForControls(std::exchange(Hovered, under), [](Control& control) { control.OnHover(false); });
        ForControls(Hovered, [](Control& control) { control.OnHover(true); });
    }
    if (input.Wheel() != 0) NearestControl(under, [&](Control& control) { return control.OnWheel(input.Wheel()); });
}

}  // namespace ui
