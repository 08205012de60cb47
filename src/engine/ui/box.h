#pragma once

#include "engine/core/math.h"
#include "engine/core/read.h"

namespace ui {

using engine::Vec2;

/// An upright rectangle; y points up.
struct Box {
    Vec2 Min, Max;

    Vec2 Size() const { return Max - Min; }
    Vec2 At(Vec2 share) const { return Min + Size() * share; }
    Vec2 Centre() const { return At(Vec2(0.5f)); }
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    Box Within(const Box& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }
    bool operator==(const Box&) const = default;
};

/// In content: one number, [horizontal, vertical] or [left, top, right, bottom].
struct Margins {
    Vec2 Low;   ///< Left and bottom.
    Vec2 High;  ///< Right and top.

    Vec2 Total() const { return Low + High; }
    Box Inside(const Box& box) const { return {box.Min + Low, box.Max - High}; }
    void Read(const engine::Node& node, const engine::ReadContext& context);
};

/// A point of a rectangle; from TopEdge on, a line or all of it.
ENUM(Anchor, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, TopEdge, BottomEdge,
     LeftEdge, RightEdge, Across, Upright, Fill)

/// The anchor as shares of a rectangle's size.
Box SharesOf(Anchor anchor);

}  // namespace ui
