#pragma once

#include <string>

#include "enemies/zombie/zombie_data.h"

namespace anim {
class Animator;
}

/// The animator states and triggers of one zombie, and how each ZOMBIE_ANI_INDEX is played with them.
class ZombieAnimations {
public:
    /// A row without a walk of its own gets one at random.
    void Animator_Hash_Init(const nDataTables::cZombie_Attribute& row);

    void Play(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const;
    /// Animals and bats have no triggers to clear.
    void ResetTriggers(anim::Animator& animator) const;
    /// For a zombie that the other device runs: jumps are entered directly. Ignores boss animations and any that the
    /// body lacks.
    void PlayMirrored(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const;

private:
    struct Cue {
        enum Way { Blend, SlowBlend, Cut, Trigger } How;
        std::string Name;
    };

    Cue CueFor(ZOMBIE_ANI_INDEX index) const;
    static void Start(anim::Animator& animator, const Cue& cue);

    std::string Idle_Hash, Walk_Hash, Atk_Hash, Damage_Hash, Die_Hash, Die_HeadShot_Hash;
    std::string Boss_Throw_1_Hash, Boss_Throw_1_Ready_Trigger_Hash;
    std::string BossStates;    ///< "BOSS_1_", and so on.
    std::string BossTriggers;  ///< "Boss_1_"
    bool HasTriggers = true;
};
