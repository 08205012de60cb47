#include "enemies/zombie/animations.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/scene/time.h"

namespace {

using enum ZOMBIE_ANI_INDEX;

constexpr int WalkVariants = 10;
constexpr float BlendTime = 0.1f;
constexpr float SlowBlendTime = 0.3f;

}  // namespace

void ZombieAnimations::Animator_Hash_Init(const nDataTables::cZombie_Attribute& row) {
    using enum ZOMBIE_TYPE;
    const ZOMBIE_TYPE type = row.ZOMBIETYPE;
    const std::string posture = type == CRAWLER ? "CRAWL_" : "";
    HasTriggers = type != ANIMAL && type != BAT;
    Idle_Hash = posture + "IDLE";
    Damage_Hash = posture + "BEHIT";
    Die_Hash = posture + "DEATH_1";
    Die_HeadShot_Hash = posture + "DEATH_2";
    Walk_Hash = fmt::format("WALK_{}", row.MoveAni != 0 ? row.MoveAni : engine::Random().Range(1, WalkVariants + 1));
    Atk_Hash = type == SUICIDER ? "ATTACK_SUICIDER" : fmt::format("ATTACK_{}", row.AttackAni);
    if (type == CRAWLER) {
        Walk_Hash = "CRAWL_MOVE";
        Atk_Hash = "CRAWL_ATTACK";
    }
    if (type < BOSS_1 || type > BOSS_3) return;

    const int number = engine::ToInt(type) - engine::ToInt(BOSS_1) + 1;
    BossStates = fmt::format("BOSS_{}_", number);
    BossTriggers = fmt::format("Boss_{}_", number);
    Idle_Hash = fmt::format("BOOS_{}_IDLE", number);
    Walk_Hash = BossStates + "WALK";
    Damage_Hash = BossStates + "BEHIT";
    Boss_Throw_1_Hash = BossStates + (type == BOSS_3 ? "THROW_1" : "THROW");
    Boss_Throw_1_Ready_Trigger_Hash = BossTriggers + (type == BOSS_3 ? "Throw_1_Ready_Trigger" : "Throw_Ready_Trigger");
}

ZombieAnimations::Cue ZombieAnimations::CueFor(ZOMBIE_ANI_INDEX index) const {
    switch (index) {
        case ANI_IDLE: break;
        case ANI_MOVE: return {Cue::Blend, Walk_Hash};
        case ANI_RUN: return {Cue::Blend, "RUN"};
        case ANI_CRAWL_MOVE: return {Cue::Cut, "CRAWL_MOVE"};
        case ANI_CRAWL_MOVE_CROSS_FADE: return {Cue::Blend, "CRAWL_MOVE"};
        case ANI_ATK: return {Cue::Blend, Atk_Hash};
        case ANI_DAMAGE: return {Cue::Cut, Damage_Hash};
        case ANI_RISE_1: return {Cue::Blend, "RISE_1"};
        case ANI_RISE_2: return {Cue::Cut, "RISE_2"};
        case ANI_JUMP_START: return {Cue::Trigger, "Jump_Start_Trigger"};
        case ANI_JUMP_END: return {Cue::Trigger, "Jump_End_Trigger"};
        case ANI_JUMP_ATK: return {Cue::Trigger, "Jump_Atk_Trgger"};
        case ANI_DIRECT_FALL_START: return {Cue::Cut, "DIRECT_FALL_START"};
        case ANI_DIRECT_FALL_RISE: return {Cue::Blend, "DIRECT_FALL_RISE"};
        case ANI_DIE: return {Cue::Cut, Die_Hash};
        case ANI_HEAD_DIE: return {Cue::Cut, Die_HeadShot_Hash};
        case ANI_DIE_PVP: return {Cue::Cut, "PVP_DEATH_1"};
        case BOSS_APEAR: return {Cue::Blend, BossStates + "APEAR"};
        case BOSS_HOWL: return {Cue::Blend, BossStates + "HOWL"};
        case BOSS_BERSERK: return {Cue::Blend, BossStates + "BERSERK"};
        case BOSS_THROW_1_WAIT: return {Cue::Trigger, Boss_Throw_1_Ready_Trigger_Hash};
        case BOSS_THROW_1: return {Cue::Blend, Boss_Throw_1_Hash};
        case BOSS_THROW_2_WAIT: return {Cue::Trigger, BossTriggers + "Throw_2_Ready_Trigger"};
        case BOSS_THROW_2: return {Cue::Cut, BossStates + "THROW_2"};
        case BOSS_ATK_WAIT: return {Cue::Trigger, BossTriggers + "Atk_Ready_Trigger"};
        case BOSS_ATK: return {Cue::Blend, BossStates + "ATTACK"};
        case BOSS_SETBACK: return {Cue::Cut, BossStates + "RETREAT"};
        case BOSS_JUMP_START: return {Cue::Trigger, BossTriggers + "Jump_Start_Trigger"};
        case BOSS_JUMP_END: return {Cue::Trigger, BossTriggers + "Jump_End_Trigger"};
        case BOSS_GO_DOWN: return {Cue::SlowBlend, BossStates + "GROUND_IN"};
        case BOSS_GO_UP: return {Cue::Blend, BossStates + "GROUND_OUT"};
        case BOSS_DIE: return {Cue::Cut, BossStates + "DEATH"};
    }
    return {Cue::Blend, Idle_Hash};
}

void ZombieAnimations::Start(anim::Animator& animator, const Cue& cue) {
    switch (cue.How) {
        case Cue::Blend: return animator.CrossFade(cue.Name, BlendTime);
        case Cue::SlowBlend: return animator.CrossFade(cue.Name, SlowBlendTime);
        case Cue::Cut: return animator.Play(cue.Name);
        case Cue::Trigger: return animator.SetTrigger(cue.Name);
    }
}

void ZombieAnimations::Play(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const {
    if (index == ANI_IDLE || index == ANI_DAMAGE) ResetTriggers(animator);
    Start(animator, CueFor(index));
}

void ZombieAnimations::ResetTriggers(anim::Animator& animator) const {
    if (HasTriggers) animator.ResetTriggers();
}

void ZombieAnimations::PlayMirrored(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const {
    if (index < ANI_IDLE || index > ANI_DIE_PVP) return;
    Cue cue = CueFor(index);
    if (index == ANI_JUMP_START) cue = {Cue::Cut, "JUMP_START"};
    if (index == ANI_JUMP_END) cue = {Cue::Cut, "JUMP_LAND"};
    if (index == ANI_JUMP_ATK) cue = {Cue::Cut, "JUMP_ATK"};
    if (animator.Has(cue.Name)) Start(animator, cue);
}
