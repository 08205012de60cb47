#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/box.h"

namespace ui {

class Arranger;

/// An object's rectangle, in canvas units, hung from its parent's. The object's position is the rectangle's pivot:
/// moving the object moves the rectangle, and on a screen canvas its world position is in screen pixels.
/// A UI component on an object without a Rect gets one that fills the parent.
class Rect final : public engine::Component {
public:
    /// Adds one if need be.
    static Rect& Of(engine::Object& object);
    /// What a rectangle on the object would hang from: the area of the nearest one above it, or an empty box.
    static Box AreaAbove(const engine::Object& object);

    /// The rectangle about the pivot.
    Box Area() const;
    Vec2 Extent() const { return Area().Size(); }
    void SetExtent(Vec2 extent) { Size += extent - Extent(); }

    /// From the anchors to the pivot.
    Vec2 Position();
    void SetPosition(Vec2 position);
    /// Puts the bottom left corner at a point of the parent's space.
    void SetCorner(Vec2 corner);

    /// Brings the object's position into line with the fields. Layout does this on every frame.
    void Place() { PlaceWithin(AreaAbove(Owner())); }

    /// As Area and Place, for a layout pass that already knows the area above. Looking that up again for each
    /// rectangle would climb the tree each time.
    Box AreaWithin(const Box& above) const;
    void PlaceWithin(const Box& above);

    /// Those on its object, found again only when its components change.
    const std::vector<engine::Handle<Arranger>>& Arrangers();

    Vec2 Size;  ///< Along a stretched axis, what is added to the distance between the anchors.
    Vec2 Pos;
    Vec2 AnchorMin{0}, AnchorMax{1};
    Vec2 Pivot{0.5f};
    float Grow = 0;     ///< In a Row or Column: its share of the room that is left.
    bool Free = false;  ///< A Row, Column or Grid leaves it where it is.

private:
    void OnLoad(const engine::Node& source) override;
    void OnCreate() override { Place(); }
    Vec2 AnchorPoint(const Box& above) const { return above.At(glm::mix(AnchorMin, AnchorMax, Pivot)); }
    void AdoptMove(const Box& above);

    // Shorthand for templates, turned into the fields above when they load.
    Anchor At = Anchor::Fill;
    Margins Inset;

    std::optional<Vec2> Placed;  ///< Where Place last put the object.
    std::vector<engine::Handle<Arranger>> KnownArrangers;
    std::optional<uint32_t> ArrangersFound;  ///< The components version that they were found in.

    FIELDS(At, Size, Pos, Inset, AnchorMin, AnchorMax, Pivot, Grow, Free)
};

/// A component that works on its object's rectangle.
class Element : public engine::Component {
public:
    Rect& Frame() const;

private:
    mutable engine::Handle<Rect> Known;
};

}  // namespace ui
