/*
 * Runs a boss as a state machine: each call of Boss_Operation does one frame of the current
 * Boss_Action_State, and that state's code picks the next one. Hits arrive separately through
 * Boss_Zombie_Damage_Operation and can change the state between frames, to a stun, a retreat or
 * death. Boss_Zombie_Init must come first, since the rest works through the Zombie_Script handle
 * that it stores. Progress within an attack lives in Attack, which is cleared on entering one so
 * that its timers and steps start at zero.
 */
#include "enemies/boss/boss.h"

#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "net/timers.h"

using namespace enemies;
using enum BOSS_ACTION_STATE;
using Ani = ZOMBIE_ANI_INDEX;

namespace {

constexpr float RoarTime = 3;
constexpr float RoarSoundDelay = 0.5f;
constexpr float ThrowReleaseTime = 3;
constexpr float StunTime = 2;
constexpr float DeathTime = 7;

// WindUp is 0, so a cleared Attack starts a throw there.
enum ThrowStep { WindUp, Release };

}  // namespace

void BossBehaviour::Boss_Zombie_Init(ZOMBIE_Script& zombie) {
    Zombie_Script = zombie;
    Boss_Atk_Kind = Boss_Data.Boss_First_Atk;
    const bool throwsFirst = Boss_Atk_Kind == BOSS_ATK_KIND::ATK_THROW;
    // Only the first attack gets First_Atk_Time. With the default data the throw starts from 2 s
    // and the roar from 3 s, and the roar's countdown stands still until the throw has begun.
    Boss_Throw_Atk_Time = throwsFirst ? Boss_Data.First_Atk_Time : Boss_Data.Throw_Atk_Time_MAX;
    Boss_Zombie_Make_Time = throwsFirst ? Boss_Data.Zombie_Make_Time_MAX : Boss_Data.First_Atk_Time;
}

void BossBehaviour::Boss_Operation() {
    // Rage waits for these states, so a roar or throw under way is not cut short by it.
    const bool canBeginRage =
        Boss_Action_State == MOVE || Boss_Action_State == ATK_APPROACH || Boss_Action_State == WAIT;
    if (canBeginRage && Boss_Berserk_Start_Check()) return BeginRage();

    switch (Boss_Action_State) {
        case IDLE: Boss_Action_State = MOVE_INIT; break;
        case MOVE_INIT: BeginWalk(); break;
        case MOVE: Walk(); break;
        case ATK_ANGER: Roar(); break;
        case ATK_THROW: Throw(); break;
        case ATK_APPROACH: Approach(); break;
        case WAIT:
            if (Elapsed(Boss_Wait_Time, StunTime)) Boss_Action_State = FightingState();
            break;
        case SETBACK: SetBack(); break;
        case BERSERK: Rage(); break;
        case BERSERK_ATK: BerserkAttack(); break;
        // Nothing in this switch leaves this state; the death animation begins once DIE_ANI_INIT
        // is set from elsewhere.
        case DIE_ANI_WAIT: break;
        case DIE_ANI_INIT:
            Destroy_Time = DeathTime;
            Show(Zombie_Script->Berserk_OJ, false);
            Zombie_Script->Animator_Play(Ani::BOSS_DIE);
            Boss_Action_State = DIE_ANI;
            break;
        case DIE_ANI:
            if (RunsOut(Destroy_Time)) Zombie_Script->Remove();
            break;
    }
}

void BossBehaviour::Halt() {
    // Stops a blow or throw that is still pending, so that it does not land after the boss was
    // interrupted.
    Zombie_Script->Atk_Coroutine_Stop();
    Zombie_Script->Navi_Move_Stop();
}

// ---- Walking

void BossBehaviour::BeginWalk() {
    Zombie_Script->Atk_Coroutine_Stop();
    Zombie_Script->Navi_Move_Resume();
    Zombie_Script->Navi_Move_Speed(Boss_Data.Zombie_Move_Speed *
                                   (Boss_Berserk_Check ? Boss_Data.Berserk_Speed_UP_Percent : 1));
    Move_Ani_Check = false;
    Boss_Action_State = MOVE;
}

void BossBehaviour::StartWalkAnimation() {
    // The flag lets the animation start once per walk instead of restarting on every frame;
    // BeginWalk clears it.
    if (!std::exchange(Move_Ani_Check, true)) Zombie_Script->Animator_Play(Ani::ANI_MOVE);
}

void BossBehaviour::Walk() {
    Zombie_Script->Navi_End_Pos_Init(Zombie_Script->Atk_Target_OJ_Return().Position());
    // Reach is tested before the countdown, so the timed attacks only count down while the target
    // is out of reach.
    if (Zombie_Script->Target_Distance() <= Zombie_Script->Zombie_Atk_Distance_Return(1)) {
        Zombie_Script->Navi_Move_Stop();
        Zombie_Script->Animator_Play(Ani::ANI_IDLE);
        Atk_Value_Init();
        Boss_Action_State = ATK_APPROACH;
    } else if (!CountDownToAttack(Boss_Data.Zombie_Make_Time_MAX, Boss_Data.Throw_Atk_Time_MAX)) {
        StartWalkAnimation();
    }
}

// ---- Attacks

bool BossBehaviour::CountDownToAttack(float roarInterval, float throwInterval) {
    const bool roars = Boss_Atk_Kind == BOSS_ATK_KIND::ZOMBIE_MAKE;
    // A reference, so that the countdown and its restart both act on the member.
    float& countdown = roars ? Boss_Zombie_Make_Time : Boss_Throw_Atk_Time;
    if (!RunsOut(countdown)) return false;
    countdown = roars ? roarInterval : throwInterval;
    Zombie_Script->Navi_Move_Stop();
    Zombie_Script->Animator_Play(roars ? Ani::BOSS_HOWL : Ani::ANI_IDLE);
    if (roars) Boss_Anger_Sound();
    Atk_Value_Init();
    Boss_Action_State = roars ? ATK_ANGER : ATK_THROW;
    Boss_Atk_Kind = roars ? BOSS_ATK_KIND::ATK_THROW : BOSS_ATK_KIND::ZOMBIE_MAKE;
    return true;
}

void BossBehaviour::Boss_Anger_Sound() {
    After(RoarSoundDelay, [] { PlaySound("Boss_Anger"); });
}

void BossBehaviour::Roar() {
    // A zero timer marks the first frame, so the summons happen once per roar. Each batch queues
    // its rows before moving on, so a second batch draws on the next ones.
    if (Attack.Boss_Anger_Time == 0) {
        for (int batch = 0; batch < SummonBatches(); ++batch) {
            Zombie_Script->GamePlay_Script->Zombie_Make_Condition_Check();
            Zombie_Script->GamePlay_Script->Boss_Roar_Zombie_Count_Init();
        }
    }
    if (Elapsed(Attack.Boss_Anger_Time, RoarTime)) Boss_Action_State = FightingState();
}

void BossBehaviour::Throw() {
    Zombie_Script->Target_LookAt();
    // Both steps share one timer, which must read 0 again when the wind-up ends, or the release
    // would never start. With the default data the wind-up takes 1 s and the release state 3 s
    // more.
    const bool begins = Attack.Boss_Throw_Time == 0;
    if (Attack.Boss_Throw_Step == WindUp) {
        if (begins) Zombie_Script->Animator_Play(UsesSecondThrow() ? Ani::BOSS_THROW_2_WAIT : Ani::BOSS_THROW_1_WAIT);
        if (Elapsed(Attack.Boss_Throw_Time, Boss_Data.ATK_Throw_Wait_Time)) Attack.Boss_Throw_Step = Release;
        return;
    }
    if (begins) {
        Zombie_Script->Atk_Coroutine_Start(Boss_Data.ATK_Throw_Trigger_Time);
        Zombie_Script->Animator_Play(UsesSecondThrow() ? Ani::BOSS_THROW_2 : Ani::BOSS_THROW_1);
    }
    if (Elapsed(Attack.Boss_Throw_Time, ThrowReleaseTime)) Boss_Action_State = FightingState();
}

void BossBehaviour::Approach() {
    Zombie_Script->Target_LookAt();
    if (Zombie_Script->Target_Distance_Check()) {
        Boss_Action_State = MOVE_INIT;
    } else {
        Melee();
    }
}

// ---- Rage

bool BossBehaviour::Boss_Berserk_Start_Check() const {
    // The shown Berserk_OJ doubles as the record that the rage has begun, which keeps it from
    // beginning again.
    return Boss_Berserk_Check && !IsShown(Zombie_Script->Berserk_OJ);
}

void BossBehaviour::BeginRage() {
    Halt();
    Zombie_Script->Berserk_OJ->SetActive(true);
    Zombie_Script->Animator_Play(Ani::BOSS_BERSERK);
    Boss_Anger_Sound();
    Boss_Berserk_Time = 0;
    Boss_Action_State = BERSERK;
}

engine::Object& BossBehaviour::BerserkPoint(int index) const {
    return *Zombie_Script->GamePlay_Script->Boss_Berserk_Pos_OJ.at(index);
}

int BossBehaviour::NextBerserkPoint(int index) const {
    // Wraps round: of 3 points, 2 is followed by 0. The size is the divisor, so there must be at
    // least one point.
    return (index + 1) % static_cast<int>(Zombie_Script->GamePlay_Script->Boss_Berserk_Pos_OJ.size());
}

// ---- Hits

void BossBehaviour::Boss_Zombie_Damage_Operation(ZOMBIE_HIT_DATA hit) {
    if (Boss_Action_State == SETBACK) {
        // A boss that is getting away loses no hit points; the hit only shows as a miss.
        hit.Damage_Num_Kind = DAMAGE_NUM_KIND::MISS;
    } else if (hit.Damage_Value >= Zombie_Script->Zombie_HP_NOW) {
        // Damage equal to what is left kills, so TakeHit leaves the hit points above 0.
        Die(hit.Weapon_Type);
    } else {
        TakeHit(hit);
    }
    Zombie_Script->Damage_Num_Make(hit);
}

void BossBehaviour::TakeHit(const ZOMBIE_HIT_DATA& hit) {
    Zombie_Script->Zombie_HP_NOW -= hit.Damage_Value;
    if (Boss_Action_State == ATK_APPROACH) {
        // Exceeds stands last in the condition below because it adds to its tally; only hits
        // during the wind-up may count towards cancelling a throw.
        TakeHitInMelee(hit.Damage_Value);
    } else if (Boss_Action_State == ATK_THROW && Attack.Boss_Throw_Step == WindUp &&
               Exceeds(Attack.Boss_Throw_Damage_Point, hit.Damage_Value, Boss_Data.ATK_Cancel_Damage_Percent)) {
        Stun();
    }
    // With 1000 full hit points and the default 0.5, this holds from 500 down. It only sets the
    // flag; Boss_Operation starts the rage when the state allows.
    if (Zombie_Script->Zombie_HP_NOW <= Boss_Data.Berserk_Damage_Percent * Zombie_Script->Zombie_HP_MAX) {
        Boss_Berserk_Check = true;
    }
    if (hit.Weapon_Type == WEAPON_TYPE::FIRE_BOTTLE) Zombie_Script->Dot_Damage_Start();
}

bool BossBehaviour::Exceeds(float& tally, int damage, float share) const {
    // With 1000 full hit points and a share of 0.1, hits of 60 and 50 make 110 and return true.
    // The 10 left over is dropped with the tally.
    tally += damage;
    if (tally < share * Zombie_Script->Zombie_HP_MAX) return false;
    tally = 0;
    return true;
}

void BossBehaviour::Stun() {
    Halt();
    Zombie_Script->Animator_Play(Ani::ANI_DAMAGE);
    PlaySound("Boss_behit_1");
    Boss_Wait_Time = 0;
    Boss_Action_State = WAIT;
}

void BossBehaviour::Die(WEAPON_TYPE weapon) {
    Zombie_Script->Zombie_HP_NOW = 0;
    Zombie_Script->Target_Player_Script->Zombie_Kill_Count_Init(false, weapon, Zombie_Script);
    if (!HasBulletToFollow(weapon)) Zombie_Script->GamePlay_Script->Normal_Clear_Check_Init();
    Halt();
    Zombie_Script->Animator_ALL_Trigger_Reset();
    Boss_Action_State = DIE_ANI_WAIT;
}
