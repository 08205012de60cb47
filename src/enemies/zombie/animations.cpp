/*
 * Translates animation indices into animator calls for one zombie. Animator_Hash_Init first fills
 * in the state and trigger names that suit the zombie's type; CueFor then pairs an index with a
 * name and a way to start it, and Start carries that out. Play serves the ordinary case, while
 * PlayMirrored accepts a narrower range and replaces the jump triggers with direct state changes.
 * Names left empty are skipped when a cue is started.
 */
#include "enemies/zombie/animations.h"

#include <fmt/format.h>

#include "data/enums/zombies.h"
#include "data/tables/zombie_rows.h"
#include "engine/anim/animator.h"
#include "engine/scene/time.h"

namespace {

using enum ZOMBIE_ANI_INDEX;

constexpr int WalkVariants = 10;
constexpr float BlendTime = 0.1f;
constexpr float SlowBlendTime = 0.3f;

}  // namespace

// Can be called again for another type: the whole object is reset first, so no name from the
// former type survives. Flags and names must therefore be set after that reset.
void ZombieAnimations::Animator_Hash_Init(const nDataTables::cZombie_Attribute& row) {
    using enum ZOMBIE_TYPE;
    const ZOMBIE_TYPE type = row.ZOMBIETYPE;
    *this = {};
    Crawls = type == CRAWLER;
    HasTriggers = type != ANIMAL && type != BAT;

    const std::string posture = Crawls ? "CRAWL_" : "";
    Idle_Hash = posture + "IDLE";
    // A MoveAni of 0 draws one of the walks 1 to 10, and the choice then holds until the next
    // call; a MoveAni of 3 always gives WALK_3.
    Walk_Hash = fmt::format("WALK_{}", row.MoveAni != 0 ? row.MoveAni : engine::Random().Range(1, WalkVariants + 1));
    Atk_Hash = type == SUICIDER ? "ATTACK_SUICIDER" : fmt::format("ATTACK_{}", row.AttackAni);
    Die_Hash = posture + "DEATH_1";
    Die_HeadShot_Hash = posture + "DEATH_2";
    Damage_1_Hash = "BEHIT";
    // Replaces the walk and attack chosen above, so a crawler's row values for them have no
    // effect.
    if (Crawls) {
        Walk_Hash = "CRAWL_MOVE";
        Atk_Hash = "CRAWL_ATTACK";
    }
    // Relies on the three boss types being consecutive in the enum, as does the subtraction below.
    // BOSS_2 yields number 2, hence the state BOSS_2_WALK and the trigger
    // Boss_2_Atk_Ready_Trigger.
    if (type < BOSS_1 || type > BOSS_3) return;

    const int number = engine::ToInt(type) - engine::ToInt(BOSS_1) + 1;
    const std::string state = fmt::format("BOSS_{}_", number);
    const std::string trigger = fmt::format("Boss_{}_", number);
    Idle_Hash = fmt::format("BOOS_{}_IDLE", number);
    Walk_Hash = state + "WALK";
    Damage_1_Hash = state + "BEHIT";
    Boss_Apear_Hash = state + "APEAR";
    Boss_Howl_Hash = state + "HOWL";
    Boss_Atk_Hash = state + "ATTACK";
    Boss_Berserk_Hash = state + "BERSERK";
    Boss_Die_Hash = state + "DEATH";
    // Fills in only the moves that this boss has. The other names keep their initial values from
    // the reset.
    switch (type) {
        case BOSS_1:
            Boss_Throw_1_Hash = state + "THROW";
            Boss_SetBack_Hash = state + "RETREAT";
            Boss_Throw_1_Ready_Trigger_Hash = trigger + "Throw_Ready_Trigger";
            Boss_Jump_Start_Trigger_Hash = trigger + "Jump_Start_Trigger";
            Boss_Jump_End_Trigger_Hash = trigger + "Jump_End_Trigger";
            break;
        case BOSS_2:
            Boss_Throw_1_Hash = state + "THROW";
            Boss_Throw_1_Ready_Trigger_Hash = trigger + "Throw_Ready_Trigger";
            Boss_Atk_Ready_Trigger_Hash = trigger + "Atk_Ready_Trigger";
            break;
        // Only BOSS_3 gets here, since the range check above has turned away the other types. A
        // further boss type would need its own case as well as a wider range.
        default:
            Boss_Throw_1_Hash = state + "THROW_1";
            Boss_Throw_2_Hash = state + "THROW_2";
            Boss_Go_Down_Hash = state + "GROUND_IN";
            Boss_Go_Up_Hash = state + "GROUND_OUT";
            Boss_Throw_1_Ready_Trigger_Hash = trigger + "Throw_1_Ready_Trigger";
            Boss_Throw_2_Ready_Trigger_Hash = trigger + "Throw_2_Ready_Trigger";
            Boss_Atk_Ready_Trigger_Hash = trigger + "Atk_Ready_Trigger";
    }
}

// The cue points at this object's own strings, so it must be used while the object lives, and a
// later Animator_Hash_Init changes the name it leads to.
ZombieAnimations::Cue ZombieAnimations::CueFor(ZOMBIE_ANI_INDEX index) const {
    switch (index) {
        case ANI_IDLE: break;
        case ANI_MOVE: return {Cue::Blend, &Walk_Hash};
        case ANI_RUN: return {Cue::Blend, &Run_Hash};
        case ANI_CRAWL_MOVE: return {Cue::Cut, &Walk_Crawl_Hash};
        case ANI_CRAWL_MOVE_CROSS_FADE: return {Cue::Blend, &Walk_Crawl_Hash};
        case ANI_ATK: return {Cue::Blend, &Atk_Hash};
        // Crawlers flinch with Damage_2_Hash, so the BEHIT name that they are also given is not
        // used here.
        case ANI_DAMAGE: return {Cue::Cut, &(Crawls ? Damage_2_Hash : Damage_1_Hash)};
        case ANI_RISE_1: return {Cue::Blend, &Rise_1_Hash};
        case ANI_RISE_2: return {Cue::Cut, &Rise_2_Hash};
        case ANI_JUMP_START: return {Cue::Trigger, &Jump_Start_Trigger_Hash};
        case ANI_JUMP_END: return {Cue::Trigger, &Jump_End_Trigger_Hash};
        case ANI_JUMP_ATK: return {Cue::Trigger, &Jump_Atk_Trigger_Hash};
        case ANI_DIRECT_FALL_START: return {Cue::Cut, &Direct_Fall_Start_Hash};
        case ANI_DIRECT_FALL_RISE: return {Cue::Blend, &Direct_Fall_Rise_Hash};
        case ANI_DIE: return {Cue::Cut, &Die_Hash};
        case ANI_HEAD_DIE: return {Cue::Cut, &Die_HeadShot_Hash};
        case ANI_DIE_PVP: return {Cue::Cut, &Die_PVP_Hash};
        case BOSS_APEAR: return {Cue::Blend, &Boss_Apear_Hash};
        case BOSS_HOWL: return {Cue::Blend, &Boss_Howl_Hash};
        case BOSS_BERSERK: return {Cue::Blend, &Boss_Berserk_Hash};
        case BOSS_THROW_1_WAIT: return {Cue::Trigger, &Boss_Throw_1_Ready_Trigger_Hash};
        case BOSS_THROW_1: return {Cue::Blend, &Boss_Throw_1_Hash};
        case BOSS_THROW_2_WAIT: return {Cue::Trigger, &Boss_Throw_2_Ready_Trigger_Hash};
        case BOSS_THROW_2: return {Cue::Cut, &Boss_Throw_2_Hash};
        case BOSS_ATK_WAIT: return {Cue::Trigger, &Boss_Atk_Ready_Trigger_Hash};
        case BOSS_ATK: return {Cue::Blend, &Boss_Atk_Hash};
        case BOSS_SETBACK: return {Cue::Cut, &Boss_SetBack_Hash};
        case BOSS_JUMP_START: return {Cue::Trigger, &Boss_Jump_Start_Trigger_Hash};
        case BOSS_JUMP_END: return {Cue::Trigger, &Boss_Jump_End_Trigger_Hash};
        case BOSS_GO_DOWN: return {Cue::SlowBlend, &Boss_Go_Down_Hash};
        case BOSS_GO_UP: return {Cue::Blend, &Boss_Go_Up_Hash};
        case BOSS_DIE: return {Cue::Cut, &Boss_Die_Hash};
    }
    // Reached by ANI_IDLE and by any index without a case, so an unknown index falls back to
    // idling.
    return {Cue::Blend, &Idle_Hash};
}

void ZombieAnimations::PLAY(anim::Animator& animator, const std::string& Hash) {
    // An empty name marks an animation that this zombie lacks; the animator is then left in
    // whatever it was doing. The two methods below keep the same rule.
    if (!Hash.empty()) animator.Play(Hash);
}

void ZombieAnimations::CROSS_FADE(anim::Animator& animator, const std::string& Hash, float Duration_Time) {
    if (!Hash.empty()) animator.CrossFade(Hash, Duration_Time);
}

void ZombieAnimations::TRIGGER(anim::Animator& animator, const std::string& Hash) {
    if (!Hash.empty()) animator.SetTrigger(Hash);
}

void ZombieAnimations::Start(anim::Animator& animator, const Cue& cue) {
    switch (cue.How) {
        case Cue::Blend: return CROSS_FADE(animator, *cue.Name, BlendTime);
        case Cue::SlowBlend: return CROSS_FADE(animator, *cue.Name, SlowBlendTime);
        case Cue::Cut: return PLAY(animator, *cue.Name);
        case Cue::Trigger: return TRIGGER(animator, *cue.Name);
    }
}

void ZombieAnimations::Play(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const {
    // Idle and damage can break off a move whose trigger is still waiting. Without the reset, that
    // trigger could later pull the animator into the abandoned jump or attack.
    if (index == ANI_IDLE || index == ANI_DAMAGE) ResetTriggers(animator);
    Start(animator, CueFor(index));
}

void ZombieAnimations::ResetTriggers(anim::Animator& animator) const {
    // Animals and bats are passed over altogether, so their animator is never asked to reset a
    // trigger.
    if (!HasTriggers) return;
    for (const std::string* trigger :
         {&Jump_Start_Trigger_Hash, &Jump_End_Trigger_Hash, &Jump_Atk_Trigger_Hash, &Boss_Throw_1_Ready_Trigger_Hash,
          &Boss_Throw_2_Ready_Trigger_Hash, &Boss_Atk_Ready_Trigger_Hash, &Boss_Jump_Start_Trigger_Hash,
          &Boss_Jump_End_Trigger_Hash}) {
        if (!trigger->empty()) animator.ResetTrigger(*trigger);
    }
}

void ZombieAnimations::PlayMirrored(anim::Animator& animator, ZOMBIE_ANI_INDEX index) const {
    // Depends on the order of the enum: only indices from ANI_IDLE to ANI_DIE_PVP are played, and
    // anything outside is ignored rather than turned into idling by CueFor.
    if (index < ANI_IDLE || index > ANI_DIE_PVP) return;
    Cue cue = CueFor(index);
    // The three jump cues become cuts to named states, which do not depend on the animator being
    // in a state that answers the trigger. This must precede the Has check, which would otherwise
    // be given a trigger's name.
    if (index == ANI_JUMP_START) cue = {Cue::Cut, &Jump_Start_Hash};
    if (index == ANI_JUMP_END) cue = {Cue::Cut, &Jump_End_Hash};
    if (index == ANI_JUMP_ATK) cue = {Cue::Cut, &Jump_Atk_Hash};
    // Stricter than Play, which skips only empty names: a state that this animator does not have
    // is also left out.
    if (animator.Has(*cue.Name)) Start(animator, cue);
}
