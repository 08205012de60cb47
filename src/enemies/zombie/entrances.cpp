/*
 * Runs the ways a zombie comes into play: crawling at its target, strolling around its spawn
 * point, walking off a ledge into a ragdoll fall, or dropping straight down. A method that carries
 * a state does one frame's work per call and passes control on by writing Zombie_Action_State.
 * Progress is kept in the zombie's fields between calls, and some fields serve two purposes in
 * turn, so a stage must leave them as the next expects.
 */
#include "data/game_const.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/animator.h"
#include "engine/anim/spline.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "net/timers.h"

using namespace enemies;
using enum ZOMBIE_ANI_INDEX;

namespace {

/// It crawls this long, and takes as long again to get up.
constexpr float CrawlTime = 4;

constexpr float WanderSpeed = 0.5f;
constexpr float WanderRange = 3.5f;
constexpr float WanderArrival = 1.5f;
constexpr float LongestStroll = 5;
constexpr float ShortestRest = 2;
constexpr float LongestRest = 5;

constexpr float LedgePushForce = 1500;
/// One of these two bodies of the torso takes the push.
constexpr int FirstPushedBody = 5;
constexpr int LastPushedBody = 6;

constexpr float FirstDropSpeed = 10;
constexpr float DropAcceleration = 5;

}  // namespace

void ZOMBIE_Script::BeginCrawl() {
    CrawlAtTarget();
    Zombie_Action_State = State::RESPAWN_CRAWL;
}

void ZOMBIE_Script::CrawlAtTarget() {
    Navi_Move_Resume();
    Navi_Height_Shot_Init(true);
    Animator_Play(ANI_CRAWL_MOVE);
    Navi_End_Pos_Init(Atk_Target_OJ_Return().Position());
}

void ZOMBIE_Script::Crawl() {
    if (!Elapsed(Respawn_Crawl_Rise_Time, CrawlTime)) return;
    // The flag tells the two expiries apart: after 4 seconds it turns true and the zombie rises,
    // after 8 it turns false and the zombie walks.
    Respawn_Crawl_Rise_Check = !Respawn_Crawl_Rise_Check;
    if (Respawn_Crawl_Rise_Check) {
        Navi_Height_Shot_Init(false);
        Navi_Move_Stop();
        Animator_Play(ANI_RISE_1);
    } else {
        Zombie_Action_State = State::MOVE_INIT;
    }
}

void ZOMBIE_Script::BeginWander() {
    if (!RunsOut(Wander_Wait_Time)) return;
    Navi_Move_Resume();
    Navi_Move_Speed(WanderSpeed);
    Animator_Play(ANI_MOVE);
    // Measured from the spawn point, not from where the zombie stands, so that repeated strolls
    // cannot carry it further and further away.
    Wander_Target_Pos = engine::Flattened(SpawnPoint().Position());
    Wander_Target_Pos.x += engine::Random().Range(-WanderRange, WanderRange);
    Wander_Target_Pos.z += engine::Random().Range(-WanderRange, WanderRange);
    Wander_Wait_Time = LongestStroll;
    Navi_End_Pos_Init(Wander_Target_Pos);
    Zombie_Action_State = State::WANDER;
}

void ZOMBIE_Script::Wander() {
    // The timer comes first so that it counts down at every call. A stroll ends within 1.5 of the
    // goal or after 5 seconds, which frees a zombie that cannot get there.
    if (!RunsOut(Wander_Wait_Time) && DistanceTo(Wander_Target_Pos) > WanderArrival) return;
    Navi_Move_Stop();
    Animator_Play(ANI_IDLE);
    Wander_Wait_Time = engine::Random().Range(ShortestRest, LongestRest);
    Zombie_Action_State = State::WANDER_WAIT;
}

void ZOMBIE_Script::Fall_Path_Spline_Move(float Distance) {
    Owner().SetPosition(Fall_Path_Spline->PointAt(Distance));
    Owner().SetRotation(Upright(Fall_Path_Spline->RotationAt(Distance)));
}

void ZOMBIE_Script::WalkOffLedge() {
    Fall_Path_Spline_Move(Fall_Path_Distance);
    if (Fall_Path_Distance < Fall_Path_Spline->Length()) {
        Fall_Path_Distance += engine::Time::Delta() * Zombie_Drop_Move_Speed;
        return;
    }
    // Tumble reads zero as its first frame and then uses this same field as its clock.
    Fall_Path_Distance = 0;
    Animator_Component_Init(false);
    Zombie_Action_State = State::FALL_START;
}

void ZOMBIE_Script::Tumble() {
    if (Fall_Path_Distance == 0) {
        SetRagdoll(true);
        const int pushed = engine::Random().Range(FirstPushedBody, LastPushedBody + 1);
        Ragdoll_Rigidbody.at(pushed)->AddForce(Owner().Forward() * LedgePushForce);
    }
    if (!Elapsed(Fall_Path_Distance, Zombie_Fall_Time)) return;
    // The ragdoll has moved the torso away from the owner. Without this step the zombie would get
    // up where its fall began.
    Owner().SetPosition(Spine_OJ->Position());
    SetRagdoll(false);
    Navi_Move_Resume();
    Animator_Component_Init(true);
    Animator_Play(ANI_RISE_2);
    Zombie_Action_State = State::FALL_END;
}

void ZOMBIE_Script::BeginDirectFall() {
    Navi_Move_All_Stop();
    // Holds the speed of the drop, not a time: 10 at first, 15 after one second.
    Direct_Fall_Time = FirstDropSpeed;
    Owner().SetPosition(Owner().Position() + engine::AxisUp * GameConst::HEIGHT_DIRECT_FALL);
    Animator_Play(ANI_DIRECT_FALL_START);
    Zombie_Action_State = State::DIRECT_FALL;
}

void ZOMBIE_Script::DirectFall() {
    Direct_Fall_Time += engine::Time::Delta() * DropAcceleration;
    Owner().SetPosition(Owner().Position() - engine::AxisUp * (engine::Time::Delta() * Direct_Fall_Time));
    const Vec3 landing = Direct_Fall_Target_OJ->Position();
    if (Owner().Position().y > landing.y) return;
    // Only the height was compared, so this removes both the overshoot of the last frame and any
    // sideways offset.
    Owner().SetPosition(landing);
    Animator_Play(ANI_DIRECT_FALL_RISE);
    Direct_Fall_Time = 0;
    Zombie_Action_State = State::DIRECT_FALL_END;
}
