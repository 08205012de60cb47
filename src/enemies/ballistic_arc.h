#pragma once

#include "engine/core/math.h"

/// The flight of something thrown from one point to another, coming down on it.
class BallisticArc {
public:
    BallisticArc() = default;
    /// `height` is the apex above the start. It is raised when the target lies higher than that.
    BallisticArc(engine::Vec3 start, engine::Vec3 target, float height);

    engine::Vec3 At(float seconds) const;
    float Duration() const { return Move_Total_Time; }

private:
    engine::Vec3 Start;
    engine::Vec3 Velocity;
    float Move_Total_Time = 0;
};
