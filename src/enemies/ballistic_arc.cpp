/*
 * Solves a throw under gravity from its start, target and apex, then gives the position at any
 * time after launch.
 */
#include "enemies/ballistic_arc.h"

namespace {

constexpr float Gravity = 9.8f;
/// Metres by which a raised apex clears the target.
constexpr float Clearance = 0.1f;

}  // namespace

BallisticArc::BallisticArc(engine::Vec3 start, engine::Vec3 target, float height) : Start(start) {
    const float rise = target.y - start.y;
    // Keeps apex - rise from going negative under the second root: rise 6 with height 5 gives 6.1.
    const float apex = rise > height ? rise + Clearance : height;
    const float upward = std::sqrt(2 * Gravity * apex);
    Move_Total_Time = (upward + std::sqrt(2 * Gravity * (apex - rise))) / Gravity;
    Velocity = engine::Flattened(target - start) / Move_Total_Time + engine::AxisUp * upward;
}

engine::Vec3 BallisticArc::At(float seconds) const {
    return Start + Velocity * seconds - engine::AxisUp * (Gravity * seconds * seconds / 2);
}
