#include "engine/ui/rect.h"

namespace ui {

REGISTER_COMPONENT(Rect)

void Margins::Read(const engine::Node& node, const engine::ReadContext&) {
    if (node.IsList() && node.Items().size() == 4) {
        const auto sides = node.As<engine::Vec4>();
        Low = {sides[0], sides[3]};
        High = {sides[2], sides[1]};
    } else {
        Low = High = node.As<Vec2>();
    }
}

Box SharesOf(Anchor anchor) {
    constexpr float Half = 0.5f;
    static const Box shares[] = {{{Half, Half}, {Half, Half}},
                                 {{0, Half}, {0, Half}},
                                 {{1, Half}, {1, Half}},
                                 {{Half, 1}, {Half, 1}},
                                 {{Half, 0}, {Half, 0}},
                                 {{0, 1}, {0, 1}},
                                 {{1, 1}, {1, 1}},
                                 {{0, 0}, {0, 0}},
                                 {{1, 0}, {1, 0}},
                                 {{0, 1}, {1, 1}},
                                 {{0, 0}, {1, 0}},
                                 {{0, 0}, {0, 1}},
                                 {{1, 0}, {1, 1}},
                                 {{0, Half}, {1, Half}},
                                 {{Half, 0}, {Half, 1}},
                                 {{0, 0}, {1, 1}}};
    return shares[engine::ToInt(anchor)];
}

Rect& Rect::Of(engine::Object& object) {
    const auto rect = object.Get<Rect>();
    return rect ? *rect : object.Add<Rect>();
}

void Rect::OnLoad(const engine::Node& source) {
    if (!source["At"] && source["Size"]) At = Anchor::Center;
    const Box shares = SharesOf(At);
    if (!source["AnchorMin"]) AnchorMin = shares.Min;
    if (!source["AnchorMax"]) AnchorMax = source["AnchorMin"] ? AnchorMin : shares.Max;
    if (!source["Pivot"]) Pivot = shares.Centre();
    for (int axis = 0; axis < 2; ++axis) {
        if (AnchorMin[axis] == AnchorMax[axis]) continue;
        Size[axis] -= Inset.Total()[axis];
        Pos[axis] += Inset.Low[axis] * (1 - Pivot[axis]) - Inset.High[axis] * Pivot[axis];
    }
}

Box Rect::ParentArea() const {
    const auto parent = Owner().Parent();
    const auto rect = parent ? parent->GetInParents<Rect>() : nullptr;
    return rect ? rect->Area() : Box();
}

Box Rect::Area() const {
    const Vec2 extent = AnchorMin == AnchorMax ? Size : ParentArea().Size() * (AnchorMax - AnchorMin) + Size;
    return {-extent * Pivot, extent * (1.f - Pivot)};
}

void Rect::AdoptMove() {
    const Vec2 now = Owner().LocalPosition();
    // Before the first placing, any position but the origin was set on purpose.
    if (now != Placed.value_or(Vec2())) Pos = now - AnchorPoint();
    Placed = now;
}

Vec2 Rect::Position() {
    AdoptMove();
    return Pos;
}

void Rect::SetPosition(Vec2 position) {
    AdoptMove();
    Pos = position;
    Place();
}

void Rect::SetCorner(Vec2 corner) {
    SetPosition(corner - Area().Min - AnchorPoint());
}

void Rect::Place() {
    AdoptMove();
    Placed = AnchorPoint() + Pos;
    Owner().SetLocalPosition({*Placed, Owner().LocalPosition().z});
}

Rect& Element::Frame() const {
    if (!Known) Known = Rect::Of(Owner());
    return *Known;
}

}  // namespace ui
