#pragma once

#include "enemies/boss/boss.h"

/// Strikes without warning, but enough damage at close quarters throws it back, and it then jumps far away.
class ZOMBIE_BOSS_1_Script : public BossBehaviour {
private:
    void BeginWalk() override;
    void Melee() override;
    void TakeHitInMelee(int damage) override;
    void SetBack() override;
    void Rage() override;

    engine::Routine Jump_SetBack_Init();

    int Boss_SetBack_Index = 0;  ///< The berserk point of its next jump.
};
