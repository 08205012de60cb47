/*
 * Covers whom a zombie attacks and how its blows, throws and self-detonation are carried out.
 * While in reach, the state step runs Attack, or CountDown for a suicider. Attack starts a delayed
 * routine that ends in Zombie_Atk_Operation, which picks between a throw, a blow on a civilian and
 * a blow on the player. Target choice lives in Atk_Target_OJ, Npc_Script and the kind stored in
 * the respawn data, and Atk_Target_Init keeps the three in step. Code that breaks off an attack
 * must stop the delayed routine, or the blow still lands.
 */
#include "data/tables/zombie_rows.h"
#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/boss/boss.h"
#include "enemies/npc/npc.h"
#include "enemies/rules.h"
#include "enemies/thrown_object.h"
#include "enemies/zombie/mirror.h"
#include "enemies/zombie/zombie.h"
#include "engine/render/camera.h"
#include "engine/scene/device.h"
#include "engine/scene/time.h"
#include "net/timers.h"

using namespace enemies;
using enum ZOMBIE_TYPE;

namespace {

// A zombie comes closer to a civilian before striking: a reach of 2 becomes 1.4.
constexpr float CivilianRangeFactor = 0.7f;
// Chase stops at the plain reach, but Attack gives up only beyond 1.2 times it. With a reach of 2,
// a target that backs off to 2.3 is still attacked, so the zombie doesn't flicker between the two
// states.
constexpr float GiveUpRangeFactor = 1.2f;
constexpr float CivilianSearchInterval = 5;
// A roll above this picks a civilian; a roll of exactly 50 still means the player.
constexpr int PlayerTargetPercent = 50;
constexpr float HitTimerStep = 0.05f;

/// Throws are aimed, and blasts centred, this far above the feet.
constexpr engine::Vec3 ChestHeight{0, 1, 0};
constexpr float HighestBloodSpray = 1.5f;

// The gaps between beeps run 0.5, 0.4, 0.3, 0.2, 0.1 and then stay at 0.03.
constexpr float FirstBeepInterval = 0.5f;
constexpr float BeepQuickening = 0.1f;
constexpr float LeastBeepInterval = 0.03f;

}  // namespace

// ---- The target

bool ZOMBIE_Script::HuntsCivilians() const {
    // A zombie without respawn data counts as hunting the player.
    return Zombie_Respawn_Data && Zombie_Respawn_Data->Zombie_Atk_Target == ZOMBIE_ATK_TARGET::NPC;
}

void ZOMBIE_Script::Atk_Target_Init() {
    // The player is the fallback, so the target is set even when no civilian is found below.
    Atk_Target_OJ = Target_Player_Script->Owner();
    if (IsOnlineBattle()) return;
    // Held by reference: the outcome of the roll is written back to the respawn data, so RANDOM is
    // settled once and later calls keep to it.
    ZOMBIE_ATK_TARGET& kind = Zombie_Respawn_Data->Zombie_Atk_Target;
    if (kind == ZOMBIE_ATK_TARGET::RANDOM) {
        kind =
            engine::Random().Range(0, 100) > PlayerTargetPercent ? ZOMBIE_ATK_TARGET::NPC : ZOMBIE_ATK_TARGET::PLAYER;
    }
    if (kind != ZOMBIE_ATK_TARGET::NPC) return;

    // Cleared before the search, or the previous civilian, perhaps dead by now, would compete with
    // the living ones.
    Npc_Script = {};
    for (const auto& [index, civilian] : GamePlay_Script->Npc_Script) {
        if (civilian->Npc_HP_Now <= 0) continue;
        if (!Npc_Script || DistanceTo(civilian->Owner().Position()) < DistanceTo(Npc_Script->Owner().Position())) {
            Npc_Script = civilian;
        }
    }
    if (Npc_Script) {
        Atk_Target_OJ = Npc_Script->Owner();
    } else {
        // With no civilian left alive the zombie turns to the player for good, since
        // HuntsCivilians is false from here on and ends further searches.
        kind = ZOMBIE_ATK_TARGET::PLAYER;
    }
}

engine::Object& ZOMBIE_Script::Atk_Target_OJ_Return() {
    // The target is chosen on first use, and again whenever the handle has become empty.
    if (!Atk_Target_OJ) Atk_Target_Init();
    return *Atk_Target_OJ;
}

void ZOMBIE_Script::Npc_Atk_TargetReset() {
    // The clock advances only for hunters of civilians. The new search may switch to a nearer
    // civilian while the old one is still alive.
    if (HuntsCivilians() && Elapsed(Atk_Target_Reset_Time, CivilianSearchInterval)) Atk_Target_Init();
}

bool ZOMBIE_Script::Target_Die_Check() {
    // Hunters of the player get false at once. For the others, true means that the civilian was
    // dead or missing and that a new target has already been set.
    if (!HuntsCivilians() || (Npc_Script && Npc_Script->Npc_HP_Now > 0)) return false;
    Atk_Target_Init();
    return true;
}

float ZOMBIE_Script::Zombie_Atk_Distance_Return(float Plus_Distance) const {
    // The factors multiply: a reach of 2 against a civilian, asked with 1.2, gives 2 * 0.7 * 1.2 =
    // 1.68.
    return Zombie_Atk_Distance * (HuntsCivilians() ? CivilianRangeFactor : 1) * Plus_Distance;
}

bool ZOMBIE_Script::Target_Distance_Check() {
    return Target_Distance() > Zombie_Atk_Distance_Return(GiveUpRangeFactor);
}

// ---- Blows

void ZOMBIE_Script::Attack() {
    if (Target_Distance_Check()) {
        // Cleared so that Chase plays the run clip again; otherwise a runner would move at running
        // speed in the walk clip that BeginChase starts.
        Run_Move_Check = false;
        Zombie_Action_State = State::MOVE_INIT;
    } else if (Target_Die_Check()) {
        // The swing was meant for the dead civilian, and must not land on whoever is next.
        Atk_Coroutine_Stop();
        Zombie_Action_State = State::ATK_CHANGE;
    } else {
        Target_LookAt();
        // Chase leaves this timer at 0, so the first swing comes without delay and later ones are
        // AtkDelayTime apart.
        if (!RunsOut(Zombie_Atk_Time)) return;
        Zombie_Atk_Time = Zombie_Data->AtkDelayTime;
        // The blow is due some time after the swing starts, so a target can still get away, or the
        // zombie flinch, in between.
        Atk_Coroutine_Start(Zombie_Data->AtkFeedbackDelayTime);
        Animator_Play(ZOMBIE_ANI_INDEX::ANI_ATK);
    }
}

void ZOMBIE_Script::Atk_Coroutine_Start(float Wait_Time) {
    // The handle is kept so that the pending blow can be cancelled.
    Zombie_Atk_Coroutine = Run(Atk_Hit_IEnumerator(Wait_Time));
}

engine::Routine ZOMBIE_Script::Atk_Hit_IEnumerator(float Wait_Time) {
    // The wait goes in short steps so that it stands still while Operation_Check is off. A frame's
    // time is added to each step: at 0.02 a frame a pass counts 0.07, so a wait of 0.2 takes three
    // passes. Even a wait of 0 costs one step.
    float waited = 0;
    do {
        co_await engine::Seconds(HitTimerStep);
        while (!Operation_Check) co_await engine::NextFrame();
        waited += HitTimerStep + engine::Time::Delta();
    } while (waited < Wait_Time);
    Zombie_Atk_Operation();
}

void ZOMBIE_Script::Zombie_Atk_Operation() {
    // Checked when the blow lands, not when the swing began: it is lost if the player and the
    // zombie are no longer on the same side.
    if (Target_Player_Script->Area_Type != Area_Type) return;
    // Throwing is tested before the kind of target, so a thrower that hunts civilians throws at
    // them instead of striking.
    if (Zombie_Type == THROWER || Zombie_Type == FALLER_THROW) {
        Throw_OJ_Make(Throw_OJ_Make_Init(true), Zombie_Data->AtkObjPrefab);
    } else if (Boss_Action_State_Return() == BOSS_ACTION_STATE::ATK_THROW) {
        ThrowAsBoss();
    } else if (HuntsCivilians()) {
        StrikeCivilian();
    } else {
        // Online, a direct blow leaves out the berserk factor, while throws get it through
        // Throw_OJ_Make_Init.
        const float power = IsOnlineBattle() ? Zombie_Atk_Power : BlowPower();
        Target_Player_Script->Player_Damage_Operation(power, Damage_Effect_Select(Damage_Effect));
    }
}

float ZOMBIE_Script::BlowPower() const {
    const bool raging = Boss_Script && Boss_Script->Boss_Berserk_Check;
    // Despite its name the value is used as a plain factor: 1.5 turns a power of 100 into 150.
    return Zombie_Atk_Power * (raging ? Boss_Script->Boss_Data.Berserk_Power_UP_Percent : 1);
}

void ZOMBIE_Script::StrikeCivilian() {
    if (!Npc_Script) return;
    Npc_Script->Npc_Damage_Operation(Zombie_Atk_Power, Damage_Effect);
    Vec3 wound = Npc_Script->Owner().Position();
    // The blood appears 1 to 1.5 above the feet and up to 1 to either side along the world's x
    // axis, turned toward the zombie.
    wound.y += engine::Random().Range(ChestHeight.y, HighestBloodSpray);
    wound.x += engine::Random().Range(-1.f, 1.f);
    MakeEffect("HIT_BLOOD_NPC_EFFECT", wound, engine::LookRotation(Owner().Position() - wound));
}

DAMAGE_EFFECT ZOMBIE_Script::Damage_Effect_Select(DAMAGE_EFFECT effect) const {
    // Only the two sideways effects depend on where the zombie stands; others pass through
    // unchanged.
    if (effect != DAMAGE_EFFECT::LEFT_APPROACH && effect != DAMAGE_EFFECT::RIGHT_APPROACH) return effect;
    // As it lies on the screen, which is mirrored for one that strikes from behind the camera.
    const float across = Target_Player_Script->ViewCamera()->WorldToScreen(Owner().Position()).x;
    const float centre = engine::Device::Get().ScreenSize.x / 2;
    // Dead centre favours neither side, so the given effect stays. On a screen 1920 wide, an x of
    // 1200 is past the centre at 960 and gives LEFT_APPROACH.
    if (across == centre) return effect;
    return across > centre ? DAMAGE_EFFECT::LEFT_APPROACH : DAMAGE_EFFECT::RIGHT_APPROACH;
}

// ---- Throws

ZOMBIE_THROW_OJ_INIT_DATA ZOMBIE_Script::Throw_OJ_Make_Init(bool _Destroy_OK) {
    // The object's health is a share of the thrower's full health, not of what it has left: a rate
    // of 0.1 with a maximum of 500 gives 50.
    return {.Start_Pos = Throw_Start_OJ->Position(),
            .Target_Pos = Atk_Target_OJ_Return().Position() + ChestHeight,
            .Atk_Power = BlowPower(),
            .NOW_HP = Zombie_Data->AtkObjHpRate * Zombie_HP_MAX,
            .Move_Speed = Zombie_Data->AtkObjMoveSpd,
            .Destroy_OK = _Destroy_OK,
            .Target_Player_Script = Target_Player_Script};
}

void ZOMBIE_Script::ThrowAsBoss() {
    const BOSS_DATA& boss = Boss_Script->Boss_Data;
    ZOMBIE_THROW_OJ_INIT_DATA data = Throw_OJ_Make_Init(false);
    // Poison needs both BOSS_3 and its poison object still showing; once that is gone, this boss
    // throws the ordinary object.
    if (Zombie_Type != BOSS_3 || !IsShown(Boss_Poison_OJ)) return Throw_OJ_Make(data, boss.Throw_Prefab_Index);
    data.Damage_Type = DAMAGE_TYPE::POISON;
    data.Poison_Continue_Time = boss.Poison_Continue_Time;
    data.Poison_Damage_Time_MAX = boss.Poison_Damage_Time_MAX;
    // Based on the power already raised by rage: 100 raised to 150, with a value of 0.2, gives 30.
    data.Poison_Damage_Value = data.Atk_Power * boss.Poison_Damage_Value;
    Throw_OJ_Make(data, boss.Poison_Throw_Prefab_Index);
}

void ZOMBIE_Script::Throw_OJ_Make(const ZOMBIE_THROW_OJ_INIT_DATA& Zombie_Throw_OJ_Data, int Prefab_Index) {
    ZOMBIE_THROW_OJ_Script::Make(Zombie_Throw_OJ_Data, Prefab_Index);
    if (!IsOnOwnSide()) return;
    PlaySound(!Boss_Script ? "Zombie_Spit_1" : Zombie_Type == BOSS_3 ? "Boss_Spit_2" : "Boss_Spit_1");
}

// ---- The suicider

void ZOMBIE_Script::CountDown() {
    Target_LookAt();
    // Zero marks the first frame of the countdown, since Chase resets the timer before entering
    // this state. The clip, the beeps and the effect therefore start once.
    if (Zombie_Atk_Time == 0) {
        Animator_Play(ZOMBIE_ANI_INDEX::ANI_ATK);
        Restart(Suicider_Ready_Sound_Coroutine, Suicider_Ready_Sound_IEnumerator());
        Show(Suicider_Effect_OJ, true);
    }
    if (Elapsed(Zombie_Atk_Time, Zombie_Data->SuicideReadyTime)) Suicider_Damage_Operation();
}

engine::Routine ZOMBIE_Script::Suicider_Ready_Sound_IEnumerator() {
    // The loop has no end of its own; BeginDeath stops it. It falls silent while the battle is not
    // in GAME_PLAY.
    for (float interval = FirstBeepInterval;; interval = std::max(interval - BeepQuickening, LeastBeepInterval)) {
        while (GamePlay_Script->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) co_await engine::NextFrame();
        PlaySound("Explosion_Ready");
        co_await engine::Seconds(interval);
    }
}

void ZOMBIE_Script::Suicider_Damage_Operation() {
    if (Target_Player_Script->Area_Type != Area_Type) return;
    GamePlay_Script->Normal_Clear_Check_Init();
    // Health is set directly, without passing through Zombie_Damage_Operation, so the kill count,
    // the sync, the dead layer and the state change all have to be done here.
    Zombie_HP_NOW = 0;
    Target_Player_Script->Zombie_Kill_Count_Init(false, WEAPON_TYPE::GAS_BOMB, this);
    Mirror->PVP_HP_Sync();
    Explode(*Target_Player_Script);
    PlaySound("Explosion_1");
    Die_Layer_Init(DeadLayer);
    Zombie_Action_State = State::DIE_ANI_WAIT;
}

void ZOMBIE_Script::Explode(BattlePlayer& credited) {
    // Damage is dealt now, but the visible explosion waits for MakeDeathEffects, which reads this
    // flag.
    Die_Bomb_Effect_Check = true;
    // The two strengths have different bases: the first scales with the attack power, the second
    // with the zombie's full health.
    credited.Zombie_Bomb_Operation(Owner().Position() + ChestHeight, Zombie_Data->BombArea,
                                   Zombie_Data->BombDmgRate * Zombie_Atk_Power,
                                   Zombie_Data->ZombieBombDmgRate * Zombie_HP_MAX);
}
