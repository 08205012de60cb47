/*
 * Converts the travel of one finger into a pitch and yaw held within limits. FollowFinger claims a
 * touch and reports its position until it ends; Turn anchors finger and aim on its first call
 * after Reanchor and measures from there. Because each result comes from the whole travel, small
 * errors do not build up from frame to frame.
 */
#include "battle/player/aim_drag.h"

#include "engine/scene/device.h"
#include "engine/scene/input.h"

namespace {

constexpr float DegreesPerPixel = 0.15f;
constexpr float SlowestSpeed = 0.01f;
constexpr float BaseLimit = 45;

/// Holds an angle within its limit either side of 0. One that sat on a limit stays there while the finger pushes on,
/// rather than coming round to the other limit.
float Limited(float angle, int limitOffset, float previous) {
    // With an offset of 5 the allowed angles are 0 to 40 and 320 to 360.
    const float low = BaseLimit - static_cast<float>(limitOffset);
    const float high = 360 - low;
    angle = engine::WrapAngle(angle);
    // Exact comparison works because min and max below return the limit itself. With those limits,
    // an aim held at 320 stays there when the angle falls to 170, which would otherwise come out
    // as 40.
    if ((previous == high && angle < high) || (previous == low && angle > low)) return previous;
    return angle <= 180 ? std::min(angle, low) : std::max(angle, high);
}

}  // namespace

void AimDrag::SetSpeed(float speed) {
    // A speed of zero or less would freeze or reverse the aim, so the slowest one takes its place.
    Player_Rotation_Speed = speed > 0 ? speed : SlowestSpeed;
}

void AimDrag::Touch_Init() {
    Touch_Check = false;
    Touch_fingerId = -1;
    Reanchor();
}

std::optional<engine::Vec2> AimDrag::FollowFinger() {
    const engine::Input& input = engine::Input::Get();
    if (Touch_Check) {
        const engine::Touch* finger = input.FindTouch(Touch_fingerId);
        // A followed id in its Began phase is a new touch, so the old drag is dropped and the scan
        // below may claim the new one in the same frame.
        if (finger && !finger->IsOver() && finger->Phase != engine::TouchPhase::Began) return finger->Position;
        Touch_Init();
    }

    const float Screen_Width_Half = engine::Device::Get().ScreenSize.x / 2;
    for (const engine::Touch& touch : input.Touches()) {
        // Only the starting point counts: a finger that slides over from the right half is not
        // taken.
        if (touch.Phase != engine::TouchPhase::Began || touch.Position.x > Screen_Width_Half) continue;
        Touch_Check = true;
        Touch_fingerId = touch.Id;
        return touch.Position;
    }
    return std::nullopt;
}

engine::Quat AimDrag::Turn(engine::Vec2 finger, engine::Quat aim) {
    if (!Char_Rotation_Check) {
        const engine::Vec3 angles = engine::ToEuler(aim);
        Char_Rotation_Check = true;
        Char_Before_Pos_X = finger.x;
        Char_Before_Pos_Y = finger.y;
        Char_Now_Rotation_X = angles.x;
        Char_Now_Rotation_Y = angles.y;
        // Clears the last results, so a limit reached in the previous drag does not hold this one.
        Char_Angle_MAX_X = Char_Angle_MAX_Y = 0;
    }
    const float perPixel = Player_Rotation_Speed * DegreesPerPixel;
    // At speed 1, 100 pixels make 15 degrees. Pitch falls as the finger's y grows, and yaw rises
    // as its x grows.
    const float pitch = Char_Now_Rotation_X + (Char_Before_Pos_Y - finger.y) * perPixel;
    const float yaw = Char_Now_Rotation_Y + (finger.x - Char_Before_Pos_X) * perPixel;
    Char_Angle_MAX_X = Limited(pitch, Limit_Angle_X, Char_Angle_MAX_X);
    Char_Angle_MAX_Y = Limited(yaw, Limit_Angle_Y, Char_Angle_MAX_Y);
    return engine::FromEuler(Char_Angle_MAX_X, Char_Angle_MAX_Y, 0);
}
