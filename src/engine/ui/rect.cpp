/*
 * Works out a rectangle from its anchors, Size, Pos and Pivot and the area above it, and writes
 * the result to the object's local position. OnLoad first turns the template shorthand into those
 * fields. Placed remembers the position last written, so that a move made directly on the object
 * is noticed and taken into Pos instead of being undone.
 */
#include "engine/ui/rect.h"

#include "engine/ui/layout.h"

namespace ui {

REGISTER_COMPONENT(Rect)

void Margins::Read(const engine::Node& node, const engine::ReadContext&) {
    // Four numbers run left, top, right, bottom: 10, 20, 30, 40 gives Low (10, 40) and High (30,
    // 20).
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
    // Indexed by the anchor's number, so the rows must stay in the order of the enum. Equal
    // corners pin to a point; differing ones stretch.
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
    // A size without an anchor means a centred box, not one that fills its parent.
    if (!source["At"] && source["Size"]) At = Anchor::Center;
    const Box shares = SharesOf(At);
    if (!source["AnchorMin"]) AnchorMin = shares.Min;
    if (!source["AnchorMax"]) AnchorMax = source["AnchorMin"] ? AnchorMin : shares.Max;
    if (!source["Pivot"]) Pivot = shares.Centre();
    // Insets count only along stretched axes. With 10 low, 30 high and a pivot of 0.5, Size loses
    // 40 and Pos shifts by -10: in a parent 100 wide that spans 10 to 70.
    for (int axis = 0; axis < 2; ++axis) {
        if (AnchorMin[axis] == AnchorMax[axis]) continue;
        Size[axis] -= Inset.Total()[axis];
        Pos[axis] += Inset.Low[axis] * (1 - Pivot[axis]) - Inset.High[axis] * Pivot[axis];
    }
}

Box Rect::AreaAbove(const engine::Object& object) {
    const auto parent = object.Parent();
    const auto rect = parent ? parent->GetInParents<Rect>() : nullptr;
    return rect ? rect->Area() : Box();
}

Box Rect::Area() const {
    // Only a stretched rectangle needs the area above, which takes a climb to find.
    return AreaWithin(AnchorMin == AnchorMax ? Box() : AreaAbove(Owner()));
}

Box Rect::AreaWithin(const Box& above) const {
    const Vec2 extent = AnchorMin == AnchorMax ? Size : above.Size() * (AnchorMax - AnchorMin) + Size;
    return {-extent * Pivot, extent * (1.f - Pivot)};
}

// With the anchor point at 50, an object moved to 70 gets a Pos of 20. If only the area above
// changed, the position still equals Placed, so Pos is kept and the rectangle follows its anchors.
void Rect::AdoptMove(const Box& above) {
    const Vec2 now = Owner().LocalPosition();
    // Before the first placing, any position but the origin was set on purpose.
    if (now != Placed.value_or(Vec2())) Pos = now - AnchorPoint(above);
    Placed = now;
}

Vec2 Rect::Position() {
    AdoptMove(AreaAbove(Owner()));
    return Pos;
}

void Rect::SetPosition(Vec2 position) {
    const Box above = AreaAbove(Owner());
    // Must come before Pos is set: it brings Placed up to date, so the same check in PlaceWithin
    // finds no move and leaves the new Pos alone.
    AdoptMove(above);
    Pos = position;
    PlaceWithin(above);
}

void Rect::SetCorner(Vec2 corner) {
    const Box above = AreaAbove(Owner());
    SetPosition(corner - AreaWithin(above).Min - AnchorPoint(above));
}

void Rect::PlaceWithin(const Box& above) {
    AdoptMove(above);
    Placed = AnchorPoint(above) + Pos;
    Owner().SetLocalPosition({*Placed, Owner().LocalPosition().z});
}

const std::vector<engine::Handle<Arranger>>& Rect::Arrangers() {
    const uint32_t version = Owner().ComponentsVersion();
    if (ArrangersFound != version) {
        KnownArrangers.clear();
        for (engine::Component* component : Owner().Components()) {
            if (auto* arranger = dynamic_cast<Arranger*>(component)) KnownArrangers.emplace_back(arranger);
        }
        ArrangersFound = version;
    }
    return KnownArrangers;
}

Rect& Element::Frame() const {
    if (!Known) Known = Rect::Of(Owner());
    return *Known;
}

}  // namespace ui
