/*
 * Runs a boss that announces each blow before striking and, once enraged, withdraws to a berserk
 * point and fights from there. Melee goes from WindUp to FollowThrough, and enough damage during
 * the wind-up stuns it. Rage waits, then hands over to SetBack, which walks to the point, stops,
 * turns and at last enters BERSERK_ATK. Step counters and clocks are kept in Attack between
 * frames, so each of these phases ends with Atk_Value_Init before the next one reads them.
 */
#include "enemies/boss/boss_2.h"

#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "net/timers.h"

using namespace enemies;
using enum ZOMBIE_ANI_INDEX;

REGISTER_COMPONENT(ZOMBIE_BOSS_2_Script, BossBehaviour)

namespace {

constexpr float RageTime = 2;
constexpr float ArrivalDistance = 0.5f;
constexpr float TurnBackTime = 1.5f;

enum MeleeStep { WindUp, FollowThrough };
enum SetBackStep { SetOff, Withdraw, TurnBack };

}  // namespace

ZOMBIE_BOSS_2_Script::Pace ZOMBIE_BOSS_2_Script::OwnPace() const {
    return {Boss_Data.Boss_2_Atk_Ready_Time, Boss_Data.Boss_2_Atk_Next_Time,
            Boss_Data.Boss_2_Berserk_Zombie_Make_Time_MAX, Boss_Data.Boss_2_Berserk_Throw_Atk_Time_MAX,
            Boss_Data.Boss_2_Berserk_Make_Zombie_Count};
}

// The shown berserk object is the only record of the rage read here. While it is hidden, the boss
// fights from MOVE_INIT and summons a single batch.
bool ZOMBIE_BOSS_2_Script::HasRaged() const {
    return IsShown(Zombie_Script->Berserk_OJ);
}

BOSS_ACTION_STATE ZOMBIE_BOSS_2_Script::FightingState() const {
    return HasRaged() ? BOSS_ACTION_STATE::BERSERK_ATK : BOSS_ACTION_STATE::MOVE_INIT;
}

int ZOMBIE_BOSS_2_Script::SummonBatches() const {
    return HasRaged() ? OwnPace().Berserk_Make_Zombie_Count : 1;
}

void ZOMBIE_BOSS_2_Script::Melee() {
    if (Attack.Boss_Approach_Step == FollowThrough) {
        if (Elapsed(Attack.Boss_Approach_Time, OwnPace().Atk_Next_Time)) Atk_Value_Init();
        return;
    }
    // A clock still at zero marks the start of the wind-up, which keeps the waiting animation from
    // being restarted on later frames.
    if (Attack.Boss_Approach_Time == 0) Zombie_Script->Animator_Play(BOSS_ATK_WAIT);
    if (!Elapsed(Attack.Boss_Approach_Time, OwnPace().Atk_Ready_Time)) return;
    Attack.Boss_Approach_Step = FollowThrough;
    Zombie_Script->Atk_Coroutine_Start(Boss_Data.ATK_Trigger_Time);
    Zombie_Script->Animator_Play(BOSS_ATK);
}

bool ZOMBIE_BOSS_2_Script::CanBlowBeStopped() const {
    return Attack.Boss_Approach_Step == WindUp;
}

void ZOMBIE_BOSS_2_Script::TakeHitInMelee(int damage) {
    // Exceeds is reached only while the blow can be stopped, so for boss 2 damage taken in the
    // follow-through does not count toward a stun.
    if (CanBlowBeStopped() && Exceeds(Attack.Boss_Approach_Damage_Point, damage, Boss_Data.Atk_Damage_Percent)) Stun();
}

void ZOMBIE_BOSS_2_Script::Rage() {
    if (!Elapsed(Boss_Berserk_Time, RageTime)) return;
    // SetBack resumes at whatever step Attack holds, so the reset comes before the state changes.
    Atk_Value_Init();
    Boss_Action_State = BOSS_ACTION_STATE::SETBACK;
}

void ZOMBIE_BOSS_2_Script::PrepareWithdrawal() {
    // The percentage is used as a plain factor: a speed of 2 and a value of 1.5 give 3.
    Zombie_Script->Navi_Move_Speed(Boss_Data.Zombie_Move_Speed * Boss_Data.Berserk_Speed_UP_Percent);
    Boss_Atk_Kind = BOSS_ATK_KIND::ATK_THROW;
}

void ZOMBIE_BOSS_2_Script::SetBack() {
    // This class never advances the index, so boss 2 itself withdraws to point 0.
    const engine::Object& point = BerserkPoint(Boss_Berserk_Move_Index);
    switch (Attack.Boss_SetBack_Step) {
        case SetOff:
            PrepareWithdrawal();
            Zombie_Script->Animator_Play(ANI_MOVE);
            Zombie_Script->Target_LookAt(point);
            Zombie_Script->Navi_Move_Resume();
            Zombie_Script->Navi_End_Pos_Init(point.Position());
            Attack.Boss_SetBack_Step = Withdraw;
            break;
        case Withdraw:
            // Height counts in this distance: 0.3 along the ground and 0.5 upward make about 0.58,
            // which is not yet an arrival.
            if (glm::distance(Owner().Position(), point.Position()) > ArrivalDistance) break;
            Zombie_Script->Navi_Move_Stop();
            Attack.Boss_SetBack_Step = TurnBack;
            break;
        case TurnBack:
            Zombie_Script->Target_LookAt();
            if (!Elapsed(Attack.Boss_SetBack_Time, TurnBackTime)) break;
            Atk_Value_Init();
            // Both berserk clocks start from zero, so time gathered earlier cannot shorten the
            // wait for the first attack.
            Boss_Zombie_Make_Time = Boss_Throw_Atk_Time = 0;
            Zombie_Script->Animator_Play(ANI_IDLE);
            Boss_Action_State = BOSS_ACTION_STATE::BERSERK_ATK;
            break;
    }
}

void ZOMBIE_BOSS_2_Script::BerserkAttack() {
    CountDownToAttack(OwnPace().Berserk_Zombie_Make_Time_MAX, OwnPace().Berserk_Throw_Atk_Time_MAX);
}
