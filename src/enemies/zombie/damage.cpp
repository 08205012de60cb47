/*
 * Takes hits on a zombie and turns them into lost health, flinches, burning or death.
 * Zombie_Damage_Operation is the entry for player hits and for the burn's own ticks, and it sends
 * bosses to their own handling. A killing hit goes to Kill, which settles credit and the manner of
 * death and leaves the zombie in DIE_ANI_WAIT; the death itself is played later from the flags set
 * here.
 */
#include "data/tables/zombie_rows.h"
#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/boss/boss_3.h"
#include "enemies/rules.h"
#include "enemies/zombie/mirror.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/animator.h"
#include "engine/scene/time.h"
#include "net/timers.h"

using namespace enemies;
using enum ZOMBIE_TYPE;

namespace {

constexpr int FirstCryPercent = 51;

}  // namespace

void ZOMBIE_Script::Zombie_Damage_Operation(const ZOMBIE_HIT_DATA& hit) {
    // A hit from the other side has no effect, and neither does one on a dead zombie, so a kill is
    // not counted twice.
    if (hit.Hit_Player_Script->Area_Type != Area_Type || Zombie_HP_NOW <= 0) return;
    if (Boss_Script) {
        Boss_Script->Boss_Zombie_Damage_Operation(hit);
    } else {
        Normal_Zombie_Damage_Operation(hit);
    }
    if (Zombie_HP_NOW <= 0) Die_Layer_Init(DeadLayer);
}

void ZOMBIE_Script::Normal_Zombie_Damage_Operation(const ZOMBIE_HIT_DATA& hit) {
    // In these states the hit is dropped altogether: no health lost, no wanderers alerted, no
    // number shown.
    if (Zombie_Action_State == State::PVP_CRAWL_MOVE_INIT || Zombie_Action_State == State::PVP_CRAWL_CENTER_MOVE ||
        Zombie_Action_State == State::DIRECT_FALL) {
        return;
    }
    // Held at zero, so 50 damage on 30 health gives 0 and the test for exactly zero below catches
    // an overkill.
    Zombie_HP_NOW = std::max(Zombie_HP_NOW - hit.Damage_Value, 0);
    Mirror->PVP_HP_Sync();
    GamePlay_Script->Zombie_Wander_Check(Area_Type);
    if (Zombie_HP_NOW == 0) {
        Kill(hit);
    } else {
        BuildUpFlinch(hit.Damage_Value);
        // Only the bottle itself lights the fire. Burn ticks arrive as DOT and so can't prolong
        // it.
        if (hit.Weapon_Type == WEAPON_TYPE::FIRE_BOTTLE) Dot_Damage_Start();
    }
    Damage_Num_Make(hit);
}

void ZOMBIE_Script::Kill(const ZOMBIE_HIT_DATA& hit) {
    // BeginDeath reads both flags to choose the clip and to hide the head.
    Head_Shot_Die_Check = hit.Head_Shot_Check;
    Dot_Damage_Die_Check = hit.Weapon_Type == WEAPON_TYPE::DOT;
    hit.Hit_Player_Script->Zombie_Kill_Count_Init(hit.Head_Shot_Check, hit.Weapon_Type, this);
    if (Zombie_Type == BOMBER) {
        Die_Smoke_Effect_Check = true;
        // A head shot keeps a bomber from exploding, but its smoke still appears.
        if (!hit.Head_Shot_Check) {
            Explode(*hit.Hit_Player_Script);
            PlaySound("Explosion_3");
            PlaySound("Poison_smoke_sound");
        }
    }
    // Decided before the state changes below, because DiesAsRagdoll looks at what the zombie was
    // doing when it was hit.
    Ragdoll_Start_Check = DiesAsRagdoll(hit.Weapon_Type);
    if (Ragdoll_Start_Check) {
        Ragdoll_Hit = hit;
        Animator_Component_Init(false);
    }
    // When a bullet is to be followed, the check for a cleared battle is not made here, except for
    // a BAT.
    if (!HasBulletToFollow(hit.Weapon_Type) || Zombie_Type == BAT) GamePlay_Script->Normal_Clear_Check_Init();
    Atk_Coroutine_Stop();
    Zombie_Action_State = State::DIE_ANI_WAIT;
}

bool ZOMBIE_Script::DiesAsRagdoll(WEAPON_TYPE weapon) const {
    const bool lacksDeathClip =
        Zombie_Type == CRAWLER || Zombie_Type == ANIMAL || Zombie_Type == BAT || Zombie_Type == JUMPER;
    const bool blasted =
        weapon == WEAPON_TYPE::GRENADE || weapon == WEAPON_TYPE::FIRE_BOTTLE || weapon == WEAPON_TYPE::GAS_BOMB;
    // A faller counts as off its feet until FALL_END has run its time.
    const bool offItsFeet = Zombie_Action_State == State::RESPAWN_CRAWL || (IsFaller() && !Fall_End_Check);
    return lacksDeathClip || blasted || offItsFeet;
}

bool ZOMBIE_Script::CanFlinch() const {
    const bool unflinching = Zombie_Type == BAT || Zombie_Type == SUICIDER || Zombie_Type == JUMPER || IsFaller();
    const bool offItsFeet = Zombie_Action_State == State::RESPAWN_CRAWL ||
                            Zombie_Action_State == State::DIRECT_FALL_INIT || Zombie_Action_State == State::DIRECT_FALL;
    return !unflinching && !offItsFeet;
}

void ZOMBIE_Script::BuildUpFlinch(int damage) {
    if (!CanFlinch()) return;
    // Damage adds up across hits. With a share of 0.3 and a full health of 500 the limit is 150:
    // hits of 60, 60 and 40 reach 160 and cause a flinch, and the 10 left over are dropped.
    Damage_Wait_Point += damage;
    if (Damage_Wait_Point < Zombie_Data->BehitAniaccumHP * Zombie_HP_MAX) return;
    Damage_Wait_Point = 0;
    // Recover counts on this clock, so a new flinch lasts its full time.
    Zombie_Wait_Time = 0;
    // The swing under way is lost even if its blow was due before the next step.
    Atk_Coroutine_Stop();
    Animator_Play(ZOMBIE_ANI_INDEX::ANI_DAMAGE);
    if (IsOnOwnSide() && Zombie_Type != ANIMAL) {
        PlaySound(engine::Random().Range(0, 100) < FirstCryPercent ? "Zombie_Behit_1" : "Zombie_Behit_2");
    }
    Zombie_Action_State = State::WAIT;
}

void ZOMBIE_Script::Npc_Hit_Damage_Operation(int Damage_Value, Vec3 Shot_Hit_Pos) {
    // A civilian's shot adds to the flinch and shows its number; health is not changed here.
    BuildUpFlinch(Damage_Value);
    Damage_Num_Make(
        {.Damage_Value = Damage_Value, .Shot_Hit_Pos = Shot_Hit_Pos, .Damage_Num_Kind = DAMAGE_NUM_KIND::NPC});
}

bool ZOMBIE_Script::WeakPoint_Check(eZombiePartType Part_Type) const {
    // The lookup comes first because at() throws for a part that has no entry.
    return Zombie_WeakPoint_Data.contains(Part_Type) && Zombie_WeakPoint_Data.at(Part_Type)->IsWeakPoint;
}

float ZOMBIE_Script::WeakPoint_Damage_Rate(eZombiePartType Part_Type) const {
    // A part without an entry yields 0, not 1, so this is no neutral factor to multiply by.
    return Zombie_WeakPoint_Data.contains(Part_Type) ? Zombie_WeakPoint_Data.at(Part_Type)->DmgRate : 0;
}

void ZOMBIE_Script::Poison_OJ_Hit_Init(float Damage_Value) {
    // A boss that has died would otherwise be stunned back into the fight.
    if (Zombie_HP_NOW <= 0 || !IsShown(Boss_Poison_OJ)) return;
    // While the boss is already set back, the poison object takes no damage.
    if (Boss_Action_State_Return() == BOSS_ACTION_STATE::SETBACK) return;
    Poison_HP = std::max(Poison_HP - Damage_Value, 0.f);
    const auto boss = Boss_Script.As<ZOMBIE_BOSS_3_Script>();
    if (boss && Poison_HP == 0) boss->Boss_Poison_Destroy();
}

void ZOMBIE_Script::Dot_Damage_Start() {
    Dot_Damage_Check = true;
    // A second bottle starts the burn over; it does not stack with the first.
    Dot_Cycle_Time = Dot_Duration_Time = 0;
    Show(Burn_Effect_OJ, true);
    if (Burn_Effect_OJ && Zombie_Type == CRAWLER) {
        Burn_Effect_OJ->SetLocalPosition(engine::Flattened(Burn_Effect_OJ->LocalPosition()));
    }
    PlaySound("Effect_Burn");
}

void ZOMBIE_Script::Dot_Damage_Operation() {
    if (!Dot_Damage_Check || Zombie_HP_NOW <= 0 || Mirror->IsRunElsewhere()) return;
    const BattlePlayer& player = *Target_Player_Script;
    Dot_Cycle_Time += engine::Time::Delta();
    if (Dot_Cycle_Time >= player.ActiveSkill_Throw_Dot_Cycle) {
        // The remainder is kept so that ticks don't drift: with a cycle of 0.5, a clock at 0.52
        // goes on from 0.02.
        Dot_Cycle_Time -= player.ActiveSkill_Throw_Dot_Cycle;
        const float rate = IsOnlineBattle() ? player.ActiveSkill_Throw_Dot_Damage_Rate_PVP
                                            : player.ActiveSkill_Throw_Dot_Damage_Rate_PVE;
        // Scaled by the player's full health, not the zombie's: a rate of 0.05 with 1000 gives 50,
        // and fractions are cut off. The tick is an ordinary hit, so it can kill and is credited
        // to the player.
        Zombie_Damage_Operation({.Damage_Value = static_cast<int>(rate * player.Player_HP_Max),
                                 .Shot_Start_Pos = Owner().Position(),
                                 .Shot_Hit_Pos = Owner().Position(),
                                 .Weapon_Type = WEAPON_TYPE::DOT,
                                 .Damage_Num_Kind = DAMAGE_NUM_KIND::BURN,
                                 .Hit_Player_Script = Target_Player_Script});
    }
    if (!Elapsed(Dot_Duration_Time, player.ActiveSkill_Throw_Dot_Duration)) return;
    Dot_Damage_Check = false;
    Dot_Cycle_Time = 0;
    Show(Burn_Effect_OJ, false);
}
