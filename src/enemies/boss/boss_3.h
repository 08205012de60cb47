#pragma once

#include "enemies/boss/boss_2.h"

/// Fights as boss 2 does, but spits poison until its sac is shot off, and in its rage burrows to the next berserk point
/// after each attack.
class ZOMBIE_BOSS_3_Script : public ZOMBIE_BOSS_2_Script {
public:
    void Boss_Zombie_Init(ZOMBIE_Script& zombie) override;
    void Boss_Poison_Destroy();

private:
    enum class BurrowStep { Wait, Sink, Tunnel, Rise };

    Pace OwnPace() const override;
    /// It keeps the speed that it had, and the attack that was next.
    void PrepareWithdrawal() override {}
    bool CanBlowBeStopped() const override { return true; }
    bool UsesSecondThrow() const override;
    void BerserkAttack() override;

    void Burrow();
    void Surface();
    /// Moves it up or down for a frame; true when it has gone the whole depth.
    bool Dig(float direction);

    bool Go_Down_Check = false;  ///< A burrow is due before the next attack.
    BurrowStep Go_Down_Stpe = BurrowStep::Wait;
    float Go_Down_Time = 0;
};
