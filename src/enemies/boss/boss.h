#pragma once

#include <vector>

#include "enemies/zombie/zombie_data.h"
#include "engine/scene/component.h"

class ZOMBIE_Script;

/// The two timed attacks, which alternate. `ZOMBIE_MAKE` is the roar.
ENUM(BOSS_ATK_KIND, ATK_THROW, ZOMBIE_MAKE)

/// A boss's tuning. Times are seconds; each "Damage_Percent" is a share of its full hit points.
struct BOSS_DATA {
    float Zombie_Move_Speed = 3;
    BOSS_ATK_KIND Boss_First_Atk = BOSS_ATK_KIND::ATK_THROW;
    float First_Atk_Time = 2;
    float Zombie_Make_Time_MAX = 3;  ///< Walking before a roar.
    float Throw_Atk_Time_MAX = 3;    ///< Walking before a throw.

    int Throw_Prefab_Index = 0;
    float ATK_Throw_Wait_Time = 1;           ///< The wind-up.
    float ATK_Throw_Trigger_Time = 1;        ///< From its end to the release.
    float ATK_Cancel_Damage_Percent = 0.1f;  ///< Taken in the wind-up, it stops the throw.

    float Atk_Distance = 1;
    float ATK_Trigger_Time = 1;
    float Atk_Delay = 3;                  ///< Between boss 1's blows.
    float Atk_Damage_Percent = 0.1f;      ///< Stops a blow of boss 2 or 3.
    float SetBack_Damage_Percent = 0.1f;  ///< Throws boss 1 back.

    float Berserk_Damage_Percent = 0.5f;  ///< With no more than this left, it rages.
    float Berserk_Speed_UP_Percent = 1.5f;
    float Berserk_Power_UP_Percent = 1.5f;

    float JSB_Height_MAX = 5;  ///< The apex of boss 1's jump away.

    float Boss_2_Atk_Ready_Time = 2;
    float Boss_2_Atk_Next_Time = 2;
    float Boss_2_Berserk_Zombie_Make_Time_MAX = 3;
    float Boss_2_Berserk_Throw_Atk_Time_MAX = 3;
    int Boss_2_Berserk_Make_Zombie_Count = 2;

    float Boss_3_Atk_Ready_Time = 2;
    float Boss_3_Atk_Next_Time = 2;
    float Boss_3_Berserk_Zombie_Make_Time_MAX = 3;
    float Boss_3_Berserk_Throw_Atk_Time_MAX = 3;
    int Boss_3_Berserk_Make_Zombie_Count = 2;

    float Poison_HP_Percent = 0.2f;  ///< The sac's hit points.
    int Poison_Throw_Prefab_Index = 1;
    float Poison_Continue_Time = 10;
    float Poison_Damage_Time_MAX = 2;
    float Poison_Damage_Value = 1;  ///< A tick, as a factor on its attack power.
    float Go_Down_Ready_Wait_Time = 1;
    float Go_Down_OK_Wait_Time = 1;  ///< Under ground.

    FIELDS(Zombie_Move_Speed, Boss_First_Atk, First_Atk_Time, Zombie_Make_Time_MAX, Throw_Atk_Time_MAX,
           Throw_Prefab_Index, ATK_Throw_Wait_Time, ATK_Throw_Trigger_Time, ATK_Cancel_Damage_Percent, Atk_Distance,
           ATK_Trigger_Time, Atk_Delay, Atk_Damage_Percent, SetBack_Damage_Percent, Berserk_Damage_Percent,
           Berserk_Speed_UP_Percent, Berserk_Power_UP_Percent, JSB_Height_MAX, Boss_2_Atk_Ready_Time,
           Boss_2_Atk_Next_Time, Boss_2_Berserk_Zombie_Make_Time_MAX, Boss_2_Berserk_Throw_Atk_Time_MAX,
           Boss_2_Berserk_Make_Zombie_Count, Boss_3_Atk_Ready_Time, Boss_3_Atk_Next_Time,
           Boss_3_Berserk_Zombie_Make_Time_MAX, Boss_3_Berserk_Throw_Atk_Time_MAX, Boss_3_Berserk_Make_Zombie_Count,
           Poison_HP_Percent, Poison_Throw_Prefab_Index, Poison_Continue_Time, Poison_Damage_Time_MAX,
           Poison_Damage_Value, Go_Down_Ready_Wait_Time, Go_Down_OK_Wait_Time)
};

/// What all bosses do: walk at the target, throw and roar by turns, strike when close, and rage at half health. The
/// zombie on the same object calls it every frame and hands it every hit.
class BossBehaviour : public engine::Component {
public:
    virtual void Boss_Zombie_Init(ZOMBIE_Script& zombie);
    void Boss_Operation();
    void Boss_Zombie_Damage_Operation(ZOMBIE_HIT_DATA hit);

    BOSS_DATA Boss_Data;
    BOSS_ACTION_STATE Boss_Action_State = BOSS_ACTION_STATE::IDLE;
    bool Boss_Berserk_Check = false;  ///< Hurt enough to rage, whether or not it has shown it yet.

protected:
    /// Progress within one attack or retreat; all of it starts afresh with the next.
    struct AttackValues {
        float Boss_Anger_Time = 0;
        int Boss_Throw_Step = 0;
        float Boss_Throw_Time = 0;
        float Boss_Throw_Damage_Point = 0;
        int Boss_Approach_Step = 0;
        float Boss_Approach_Time = 0;
        float Boss_Approach_Damage_Point = 0;
        int Boss_SetBack_Step = 0;
        float Boss_SetBack_Time = 0;
    };

    // ---- Where the bosses differ

    virtual void BeginWalk();
    /// A frame within reach of the target.
    virtual void Melee() = 0;
    virtual void TakeHitInMelee(int damage) = 0;
    /// A frame of getting away to a berserk point.
    virtual void SetBack() = 0;
    /// A frame of showing its rage.
    virtual void Rage() = 0;
    virtual void BerserkAttack() {}
    /// The state after an attack or a stun.
    virtual BOSS_ACTION_STATE FightingState() const { return BOSS_ACTION_STATE::MOVE_INIT; }
    virtual int SummonBatches() const { return 1; }
    virtual bool UsesSecondThrow() const { return false; }

    // ---- Shared pieces

    void Atk_Value_Init() { Attack = {}; }
    void Halt();
    void Stun();
    void StartWalkAnimation();
    /// Runs the countdown of the next timed attack, and begins that attack when it is due. The arguments are what the
    /// countdowns then start again from.
    bool CountDownToAttack(float roarInterval, float throwInterval);
    /// Adds damage to a tally. True, with the tally cleared, when it reaches that share of the boss's hit points.
    bool Exceeds(float& tally, int damage, float share) const;
    engine::Object& BerserkPoint(int index) const;
    int NextBerserkPoint(int index) const;

    engine::Handle<ZOMBIE_Script> Zombie_Script;
    AttackValues Attack;
    BOSS_ATK_KIND Boss_Atk_Kind{};
    float Boss_Zombie_Make_Time = 0;
    float Boss_Throw_Atk_Time = 0;
    float Boss_Berserk_Time = 0;

private:
    bool Boss_Berserk_Start_Check() const;
    void BeginRage();
    void Boss_Anger_Sound();
    void Walk();
    void Approach();
    void Roar();
    void Throw();
    void Die(WEAPON_TYPE weapon);
    void TakeHit(const ZOMBIE_HIT_DATA& hit);

    float Boss_Wait_Time = 0;
    float Destroy_Time = 0;
    bool Move_Ani_Check = false;

    FIELDS(Boss_Data)
};
