/*
 * Moves a jumping zombie along the splines of its route, one spline per jump. JumpCloser flies a
 * spline and hands over to TakeNextJump, which picks the following one; the last spline is the
 * leap at the target. From then on LeapAtTarget and LeapBack alternate, flying that same spline
 * forwards and backwards. Within a state, Jump_Path_Step selects the stage, Jump_Path_Step_Time
 * times its pauses and Jump_Path_Distance holds the place on the spline.
 */
#include "data/tables/zombie_rows.h"
#include "enemies/battle_director.h"
#include "enemies/move_points.h"
#include "enemies/pvp_move_points.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/spline.h"
#include "engine/scene/time.h"
#include "net/timers.h"

using namespace enemies;
using enum ZOMBIE_ANI_INDEX;

namespace {

constexpr float GetUpTime = 5;
constexpr float WindUpTime = 0.6f;
constexpr float LeapWindUpTime = 0.8f;
constexpr float LandingTime = 2;
constexpr float MaulTime = 1.5f;

// The values of `Jump_Path_Step` in each of the three states.
namespace closer {
// JumpPause moves on by adding one, so the order counts: a step that waits must stand right before
// its successor.
enum Step { GetUp, Crouch, WindUp, Fly, Land, Steady };
}
namespace leap {
enum Step { Crouch, WindUp, Fly, Maul };
}
namespace back {
enum Step { Crouch, WindUp, Fly, Land, Steady, Lurk };
}

}  // namespace

const JUMP_MOVE_DATA& ZOMBIE_Script::JumpRoute() const {
    if (IsOnlineBattle()) return GamePlay_Script->PVP_Move_Point_Script->Jump_Move_Data.at(PVP_Jump_Move_Index);
    return Move_Data_Script->Jump_Move_Data.at(Zombie_Respawn_Data->Respawn_Point_Index);
}

void ZOMBIE_Script::Jump_Path_Spline_Init(int Creator_Index) {
    Jump_Path_Spline = JumpRoute().Jump_Creator.at(Creator_Index);
}

void ZOMBIE_Script::Jump_Path_Spline_Move(float Distance) {
    Owner().SetPosition(Jump_Path_Spline->PointAt(Distance));
    // It faces the target rather than along the spline, so it also keeps its eyes on the target
    // while leaping back.
    Target_LookAt();
}

void ZOMBIE_Script::NextJumpStep(int step) {
    Jump_Path_Step = step;
    Jump_Path_Step_Time = 0;
}

// True only in the call in which the time runs out, with the step already advanced. In the last
// step of a state that gives a number past the enum (Steady, 5, becomes 6), so the callers there
// set a new step at once.
bool ZOMBIE_Script::JumpPause(float seconds) {
    if (!Elapsed(Jump_Path_Step_Time, seconds)) return false;
    ++Jump_Path_Step;
    return true;
}

bool ZOMBIE_Script::FlyForward() {
    Jump_Path_Spline_Move(Jump_Path_Distance);
    // Tested before advancing, so the end of the spline is shown before the flight counts as over.
    // The distance stays at or beyond the length, and LeapBack counts down from it.
    if (Jump_Path_Distance >= Jump_Path_Spline->Length()) return true;
    Jump_Path_Distance += engine::Time::Delta() * Zombie_Data->JumpSpd;
    return false;
}

void ZOMBIE_Script::JumpCloser() {
    using namespace closer;
    switch (Jump_Path_Step) {
        case GetUp: JumpPause(GetUpTime); break;
        case Crouch:
            Animator_Play(ANI_JUMP_START);
            NextJumpStep(WindUp);
            break;
        case WindUp: JumpPause(WindUpTime); break;
        case Fly:
            if (FlyForward()) NextJumpStep(Land);
            break;
        case Land:
            Animator_Play(ANI_JUMP_END);
            NextJumpStep(Steady);
            break;
        default:
            if (!JumpPause(LandingTime)) break;
            NextJumpStep(GetUp);
            Zombie_Action_State = State::JUMP_NEXT_INIT;
    }
}

void ZOMBIE_Script::TakeNextJump() {
    const int leapIndex = static_cast<int>(JumpRoute().Jump_Creator.size()) - 1;
    Jump_Path_Distance = 0;
    // With three splines, index 0 is followed by 1, another approach, and 1 by 2, the leap.
    Jump_Path_Spline_Index = std::min(Jump_Path_Spline_Index + 1, leapIndex);
    Jump_Path_Spline_Init(Jump_Path_Spline_Index);
    if (Jump_Path_Spline_Index == leapIndex) {
        NextJumpStep(leap::Crouch);
        Zombie_Action_State = State::JUMP_ATK_FORWARD;
    } else {
        // Starts at Crouch, so the long GetUp pause is not repeated between jumps.
        NextJumpStep(closer::Crouch);
        Zombie_Action_State = State::JUMP_MOVE;
    }
}

void ZOMBIE_Script::LeapAtTarget() {
    using namespace leap;
    switch (Jump_Path_Step) {
        case Crouch:
            Animator_Play(ANI_JUMP_START);
            NextJumpStep(WindUp);
            break;
        case WindUp: JumpPause(LeapWindUpTime); break;
        case Fly:
            // The clock runs only in flight, and the flag lets the attack animation start once per
            // leap. The blow itself falls on arrival, below.
            if (!Jump_Path_Atk_Ani_Check && Elapsed(Jump_Path_Atk_Ani_Time, JumpRoute().Jump_Atk_Time)) {
                Jump_Path_Atk_Ani_Check = true;
                Animator_Play(ANI_JUMP_ATK);
            }
            if (!FlyForward()) break;
            Jump_Path_Atk_Ani_Time = 0;
            Jump_Path_Atk_Ani_Check = false;
            NextJumpStep(Maul);
            Zombie_Atk_Operation();
            break;
        default:
            if (!JumpPause(MaulTime)) break;
            NextJumpStep(back::Crouch);
            Zombie_Action_State = State::JUMP_ATK_BACK;
    }
}

void ZOMBIE_Script::LeapBack() {
    using namespace back;
    switch (Jump_Path_Step) {
        case Crouch:
            Animator_Play(ANI_JUMP_START);
            NextJumpStep(WindUp);
            break;
        case WindUp: JumpPause(WindUpTime); break;
        case Fly:
            // Clamped to exactly zero, which the comparison below relies on. It also leaves the
            // next leap at the start of the spline.
            Jump_Path_Distance = std::max(Jump_Path_Distance - engine::Time::Delta() * Zombie_Data->JumpSpd, 0.f);
            Jump_Path_Spline_Move(Jump_Path_Distance);
            if (Jump_Path_Distance == 0) NextJumpStep(Land);
            break;
        case Land:
            Animator_Play(ANI_JUMP_END);
            NextJumpStep(Steady);
            break;
        case Steady: JumpPause(LandingTime); break;
        default:
            if (!JumpPause(Zombie_Data->AtkDelayTime)) break;
            NextJumpStep(leap::Crouch);
            Zombie_Action_State = State::JUMP_ATK_FORWARD;
    }
}
