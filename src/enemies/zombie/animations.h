#pragma once

#include <string>

#include "enemies/zombie/zombie_data.h"

namespace anim {
class Animator;
}

/// The animator states and triggers of one zombie, and how each ZOMBIE_ANI_INDEX is played with them. A name left
/// empty is not in this kind's animator, and asking for it does nothing.
class ZombieAnimations {
public:
    /// A row without a walk of its own gets one at random.
    void Animator_Hash_Init(const nDataTables::cZombie_Attribute& row);

    void Play(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const;
    /// For a zombie that the other device runs: jumps are entered directly. Ignores boss animations and any that the
    /// body lacks.
    void PlayMirrored(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const;
    /// The jump triggers and the boss's own; animals and bats have none to clear.
    void ResetTriggers(anim::Animator& animator) const;

    // States, by kind of zombie.
    std::string Idle_Hash, Walk_Hash, Atk_Hash, Die_Hash, Die_HeadShot_Hash, Damage_1_Hash;
    std::string Boss_Apear_Hash, Boss_Howl_Hash, Boss_Throw_1_Hash, Boss_Throw_2_Hash, Boss_Atk_Hash, Boss_SetBack_Hash,
        Boss_Berserk_Hash, Boss_Go_Down_Hash, Boss_Go_Up_Hash, Boss_Die_Hash;
    // Triggers of the bosses.
    std::string Boss_Throw_1_Ready_Trigger_Hash, Boss_Throw_2_Ready_Trigger_Hash, Boss_Atk_Ready_Trigger_Hash,
        Boss_Jump_Start_Trigger_Hash, Boss_Jump_End_Trigger_Hash;
    // The same for every kind.
    std::string Die_PVP_Hash = "PVP_DEATH_1", Run_Hash = "RUN", Walk_Crawl_Hash = "CRAWL_MOVE", Rise_1_Hash = "RISE_1",
                Rise_2_Hash = "RISE_2", Jump_Start_Hash = "JUMP_START", Jump_End_Hash = "JUMP_LAND",
                Jump_Atk_Hash = "JUMP_ATK", Direct_Fall_Start_Hash = "DIRECT_FALL_START",
                Direct_Fall_Rise_Hash = "DIRECT_FALL_RISE", Damage_2_Hash = "CRAWL_BEHIT",
                Jump_Start_Trigger_Hash = "Jump_Start_Trigger", Jump_End_Trigger_Hash = "Jump_End_Trigger",
                Jump_Atk_Trigger_Hash = "Jump_Atk_Trgger";

private:
    struct Cue {
        enum Way { Blend, SlowBlend, Cut, Trigger } How;
        const std::string* Name;
    };

    Cue CueFor(ZOMBIE_ANI_INDEX index) const;
    static void Start(anim::Animator& animator, const Cue& cue);
    static void PLAY(anim::Animator& animator, const std::string& Hash);
    static void CROSS_FADE(anim::Animator& animator, const std::string& Hash, float Duration_Time);
    static void TRIGGER(anim::Animator& animator, const std::string& Hash);

    bool Crawls = false;
    bool HasTriggers = true;
};
