#pragma once

#include "enemies/boss/boss.h"

/// Winds up each blow, so that it can be stopped. In its rage it withdraws to a berserk point and fights from there.
class ZOMBIE_BOSS_2_Script : public BossBehaviour {
protected:
    /// The numbers that bosses 2 and 3 each have their own of.
    struct Pace {
        float Atk_Ready_Time;
        float Atk_Next_Time;
        float Berserk_Zombie_Make_Time_MAX;
        float Berserk_Throw_Atk_Time_MAX;
        int Berserk_Make_Zombie_Count;
    };

    virtual Pace OwnPace() const;
    /// As it sets off for the berserk point.
    virtual void PrepareWithdrawal();
    virtual bool CanBlowBeStopped() const;
    void BerserkAttack() override;

    int Boss_Berserk_Move_Index = 0;

private:
    void Melee() override;
    void TakeHitInMelee(int damage) override;
    void SetBack() override;
    void Rage() override;
    BOSS_ACTION_STATE FightingState() const override;
    int SummonBatches() const override;
    bool HasRaged() const;
};
