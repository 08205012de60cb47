#pragma once

#include <optional>

#include "data/game_const.h"
#include "engine/core/math.h"

/// Turns a finger that went down on the left half of the screen into an aim. The aim follows the finger's whole way
/// since the drag began, within a cone round straight ahead.
class AimDrag {
public:
    /// Takes the aim sensitivity.
    void SetSpeed(float speed);
    /// Lets go of the finger.
    void Touch_Init();
    /// The drag goes on from wherever finger and aim are next.
    void Reanchor() { Char_Rotation_Check = false; }

    /// Reads this frame's touches, and gives the position of the aiming finger if there is one.
    std::optional<engine::Vec2> FollowFinger();
    /// The aim for that finger position; `aim` is the present one.
    engine::Quat Turn(engine::Vec2 finger, engine::Quat aim);

private:
    float Player_Rotation_Speed = 1;
    int Limit_Angle_X = GameConst::Player_Angle_Up_Down;     ///< Degrees taken off the 45 that pitch may go either way.
    int Limit_Angle_Y = GameConst::Player_Angle_Left_Right;  ///< The same for yaw.

    bool Touch_Check = false;
    int Touch_fingerId = -1;

    bool Char_Rotation_Check = false;  ///< The values below are taken.
    float Char_Before_Pos_X = 0;
    float Char_Before_Pos_Y = 0;
    float Char_Now_Rotation_X = 0;
    float Char_Now_Rotation_Y = 0;
    float Char_Angle_MAX_X = 0;  ///< The last pitch and yaw given.
    float Char_Angle_MAX_Y = 0;
};
