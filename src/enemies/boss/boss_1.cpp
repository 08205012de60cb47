/*
 * Gives boss 1 its timed blows and its retreat, in which enough damage taken at close range makes
 * it stagger back and then leap to a berserk point. SetBack runs once a frame while the state is
 * SETBACK and moves through its steps by one shared timer. For the flight it hands over to the
 * coroutine Jump_SetBack_Init, which hands back by setting the step to Land.
 */
#include "enemies/boss/boss_1.h"

#include "enemies/ballistic_arc.h"
#include "enemies/battle_director.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/time.h"
#include "net/timers.h"

using namespace enemies;
using enum ZOMBIE_ANI_INDEX;

REGISTER_COMPONENT(ZOMBIE_BOSS_1_Script, BossBehaviour)

namespace {

constexpr float RageTime = 3;
constexpr float StaggerTime = 1.5f;
constexpr float StaggerSpeed = 2;
constexpr float SteadyTime = 0.5f;
constexpr float CrouchTime = 0.3f;
constexpr float LandingTime = 1;

enum SetBackStep { Stagger, Steady, Crouch, Fly, Land, Recover };

}  // namespace

void ZOMBIE_BOSS_1_Script::BeginWalk() {
    BossBehaviour::BeginWalk();
    // Has to follow the base call, which clears the flag that this tests.
    StartWalkAnimation();
}

void ZOMBIE_BOSS_1_Script::Melee() {
    // The timer is 0 on arrival, so the first blow does not wait out Atk_Delay.
    if (!RunsOut(Attack.Boss_Approach_Time)) return;
    Attack.Boss_Approach_Time = Boss_Data.Atk_Delay;
    Zombie_Script->Atk_Coroutine_Start(Boss_Data.ATK_Trigger_Time);
    Zombie_Script->Animator_Play(BOSS_ATK);
}

void ZOMBIE_BOSS_1_Script::TakeHitInMelee(int damage) {
    if (!Exceeds(Attack.Boss_Approach_Damage_Point, damage, Boss_Data.SetBack_Damage_Percent)) return;
    Halt();
    // Also puts the retreat's step and timer back to zero, so it starts at Stagger.
    Atk_Value_Init();
    Zombie_Script->Animator_Play(BOSS_SETBACK);
    Boss_Action_State = BOSS_ACTION_STATE::SETBACK;
}

void ZOMBIE_BOSS_1_Script::Rage() {
    if (Elapsed(Boss_Berserk_Time, RageTime)) Boss_Action_State = BOSS_ACTION_STATE::MOVE_INIT;
}

void ZOMBIE_BOSS_1_Script::SetBack() {
    int& step = Attack.Boss_SetBack_Step;
    float& timer = Attack.Boss_SetBack_Time;
    switch (step) {
        case Stagger:
            Owner().Translate(-engine::AxisForward * (StaggerSpeed * engine::Time::Delta()));
            if (!Elapsed(timer, StaggerTime)) break;
            step = Steady;
            Zombie_Script->Animator_Play(ANI_IDLE);
            break;
        case Steady:
            if (!Elapsed(timer, SteadyTime)) break;
            step = Crouch;
            Zombie_Script->Animator_Play(BOSS_JUMP_START);
            break;
        case Crouch:
            if (!Elapsed(timer, CrouchTime)) break;
            step = Fly;
            Run(Jump_SetBack_Init());
            break;
        // The coroutine moves the boss and ends this step.
        case Fly: break;
        case Land:
            step = Recover;
            Zombie_Script->Animator_Play(BOSS_JUMP_END);
            break;
        case Recover:
            if (!Elapsed(timer, LandingTime)) break;
            // Makes the next timed attack due as soon as the boss walks out of reach.
            Boss_Zombie_Make_Time = Boss_Throw_Atk_Time = 0;
            Boss_Action_State = BOSS_ACTION_STATE::MOVE_INIT;
            break;
    }
}

engine::Routine ZOMBIE_BOSS_1_Script::Jump_SetBack_Init() {
    const engine::Vec3 target = BerserkPoint(Boss_SetBack_Index).Position();
    // Advanced before take-off, so the next retreat heads for the following point.
    Boss_SetBack_Index = NextBerserkPoint(Boss_SetBack_Index);
    const BallisticArc arc(Owner().Position(), target, Boss_Data.JSB_Height_MAX);
    for (float flown = 0; flown < arc.Duration();) {
        Owner().SetPosition(arc.At(flown));
        co_await engine::NextFrame();
        // A pause holds the boss in mid-air, since the flight time stands still.
        if (!Zombie_Script->GamePlay_Script->IsPaused()) flown += engine::Time::Delta();
    }
    // The loop ends without placing the boss at the full duration, so this sets it exactly on the
    // point.
    Owner().SetPosition(target);
    Attack.Boss_SetBack_Step = Land;
}
