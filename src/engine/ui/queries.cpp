/*
 * Finds what lies under a screen point, and where on the screen a finger could press a given
 * object. The search goes through canvases and children from last to first and stops at the first
 * hit, so later ones win over earlier ones. ReachablePoint tries sample points through that same
 * search, so it agrees with what Pointers would press.
 */
#include "engine/ui/queries.h"

#include "engine/scene/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group.h"
#include "engine/ui/pointer.h"

namespace ui {

REGISTER_COMPONENT(Group)
REGISTER_COMPONENT(Clip)

namespace {

using engine::Object;

// A scale of zero is ruled out first, as it leaves no way back from screen to local space.
bool Covers(Element& element, Vec2 point) {
    const Object& object = element.Owner();
    const engine::Vec3 scale = object.Scale();
    return scale.x * scale.y != 0 && element.Frame().Area().Contains(object.ToLocal({point, object.Position().z}));
}

// Asks the children before the object itself. A nested canvas, an untouchable group or a clip that
// misses the point rules out the whole branch; without a clip, children outside their parent's
// rectangle can still be hit.
Object* TopmostWithin(Object& object, const Canvas& canvas, Vec2 point) {
    if (!object.IsActive()) return nullptr;
    Element* target = nullptr;
    // Covers may add a missing Rect to this very object, so the loop runs over a copy.
    for (engine::Component* component : std::vector(object.Components())) {
        if (!component->IsLive() || component == &canvas) continue;
        if (dynamic_cast<Canvas*>(component)) return nullptr;  // It has a turn of its own.
        if (auto* group = dynamic_cast<Group*>(component); group && !group->Touchable) return nullptr;
        if (auto* clip = dynamic_cast<Clip*>(component); clip && !Covers(*clip, point)) return nullptr;
        if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && graphic->Blocks) target = graphic;
        if (auto* control = dynamic_cast<Control*>(component)) target = control;
    }
    const auto& children = object.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Object* hit = TopmostWithin(**child, canvas, point)) return hit;
    }
    return target && Covers(*target, point) ? &object : nullptr;
}

}  // namespace

engine::Handle<Object> TopmostAt(Vec2 point) {
    const std::vector<Canvas*> canvases = Canvases::Get().OnScreen();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Object* hit = TopmostWithin((*canvas)->Owner(), **canvas, point)) return hit;
    }
    return {};
}

Box ScreenBounds(Object& object) {
    const auto rect = object.GetInParents<Rect>();
    const Box area = rect ? rect->Area() : Box();
    // Starts inside out, so that the first corner sets both ends.
    Box bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Vec2& share : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec2 corner = object.ToWorld({area.At(share), 0});
        bounds = {glm::min(bounds.Min, corner), glm::max(bounds.Max, corner)};
    }
    return bounds;
}

std::optional<Vec2> ReachablePoint(Object& object) {
    const Box bounds = ScreenBounds(object).Within({{}, engine::Device::Get().ScreenSize});
    if (!object.IsActive() || bounds.IsEmpty()) return {};
    const auto control = object.GetInParents<Control>();
    const bool isControl = control && &control->Owner() == &object;
    for (const Vec2& share : {Vec2(0.5f), Vec2(0.5f, 0.85f), Vec2(0.15f, 0.5f), Vec2(0.85f, 0.5f), Vec2(0.05f)}) {
        const auto hit = TopmostAt(bounds.At(share));
        // A label on a button counts as reached when the button is hit. For an object inside a
        // scroll view, a hit on the view itself does not count, since the view takes drags.
        const bool isOwnControl = control && hit == &control->Owner() && (isControl || !control->TakesDrags());
        if (isOwnControl || (hit && !isControl && hit->IsWithin(object))) return bounds.At(share);
    }
    return {};
}

}  // namespace ui
