/*
 * Throws a grenade or fire bottle: StartThrow remembers what the gun was doing, and the Throw
 * routine swaps the gun for the throwing hand, releases the bomb partway through the animation and
 * then brings the gun back. Shooting_State tells whether the throw still holds; a weapon change
 * resets it, and the routine then leaves the gun alone. MakeBomb gives both kinds the same start
 * and force, and creates the bomb through the match link when there is a peer, or locally when
 * there is none.
 */
#include "battle/battle_hud.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "battle/weapons/grenade.h"
#include "battle/weapons/weapon.h"
#include "data/tables/pvp.h"
#include "foundation/resmanager.h"
#include "net/battle_mode.h"
#include "net/match_link.h"

namespace {

constexpr float ReleaseSeconds = 0.3f;
constexpr float LowerAgainSeconds = 0.1f;
constexpr float OnlineBombRadius = 6;

// In the thrower's own space.
constexpr engine::Vec3 ReleasePoint{-0.1f, 0, 1};
// Turned with the thrower. Standing unrotated at (5, 0, 5), the bomb starts at (4.9, 0, 6) and is
// pushed along +z, slightly upwards.
constexpr engine::Vec3 ThrowForce{0, 100, 1000};

}  // namespace

bool PLAYER_Script::IsThrowing() const {
    return Shooting_State == SHOOTING_STATE::GRENADE || Shooting_State == SHOOTING_STATE::FIRE_BOTTLE;
}

void PLAYER_Script::StartThrow(SHOOTING_STATE bomb) {
    if (IsOwn() && Shooting_State == SHOOTING_STATE::RELOADING) {
        // KeepReloading does not run during a throw, so the gauge must be hidden here. It shows
        // the gauge again if the reload is still running afterwards.
        GamePlay_UI_Script->Reload_Gauge_UI_View(false, *Use_Weapon_Script());
    }
    // Must be read before Throw overwrites it. Do not start a throw during another: the saved
    // state would itself be a throw, and the player would return to it instead of to the gun.
    Grenade_Shooting_State_Before = Shooting_State;
    Run(Throw(bomb));
    PlayOnBody(ANIMATOR_KIND::GRENADE);
}

engine::Routine PLAYER_Script::Throw(SHOOTING_STATE bomb) {
    const engine::Handle<WEAPON_Script> hand = Weapon_Script_Return(Grenade_Index);
    const bool grenade = bomb == SHOOTING_STATE::GRENADE;
    Shooting_State = bomb;
    Use_Weapon_Script()->Weapon_View(false);
    hand->Weapon_View(true);
    Held_Grenade_OJ->SetActive(grenade);
    Held_Fire_Bottle_OJ->SetActive(!grenade);
    hand->Grenade_Play();
    co_await engine::Seconds(ReleaseSeconds);

    (grenade ? Held_Grenade_OJ : Held_Fire_Bottle_OJ)->SetActive(false);
    // The state is not checked here, so a weapon change during the wind-up does not hold the bomb
    // back.
    grenade ? Grenade_Make() : Fire_Bottle_Make();
    co_await engine::Seconds(hand->Animation_Length("Fire"));

    // A weapon change ends the throw early, and by now the player may be reloading or throwing again.
    if (Shooting_State == bomb || !IsThrowing()) hand->Weapon_View(false);
    if (Shooting_State != bomb) co_return;
    // An interrupted reload resumes here, because Shot_Operation finds RELOADING again.
    Shooting_State = Grenade_Shooting_State_Before;
    // The state is restored even with the weapons put away; only showing the gun is skipped.
    if (WeaponsPutAway) co_return;
    Use_Weapon_Script()->Weapon_View(true);
    if (IsOwn() && Shooting_State == SHOOTING_STATE::RELOADING) {
        // Showing the gun again would leave it raised, while a reload in progress needs it
        // lowered.
        Use_Weapon_Script()->Animation_Play_CrossFade("Hide", LowerAgainSeconds);
    }
}

void PLAYER_Script::Grenade_Make() {
    const cPVPTable& online = PVPTable();
    // Online, the power comes from the tables by tier and total upgrade level alone. Elsewhere it
    // grows with health: attack 100, rate 0.5 and 200 maximum hit points give 200.
    const float power =
        IsOnlineBattle()
            ? online.PvpTierZombieCorrectionValue.GetOrLast(CHAR_TIER).ZombieHPRate *
                  static_cast<float>(online.PvpGrenadeDmg.GetOrLast(PVP_Weapon_Upgrade_Total_Level).GrenadeDmg)
            : Weapon_Script_Return(Grenade_Index)->Atk_Power +
                  GameConst::Grenade_AddDmgRate * static_cast<float>(Player_HP_Max);
    MakeBomb("2_GamePlay_Prefab/GRENADE_OJ", WEAPON_TYPE::GRENADE, power, GameConst::GRENADE_EXPLOSIONAREA);
}

void PLAYER_Script::Fire_Bottle_Make() {
    const float rate = IsOnlineBattle() ? ActiveSkill_Throw_Damage_Rate_PVP : ActiveSkill_Throw_Damage_Rate_PVE;
    MakeBomb("2_GamePlay_Prefab/FIRE_BOTTLE_OJ", WEAPON_TYPE::FIRE_BOTTLE, rate * static_cast<float>(Player_HP_Max),
             ActiveSkill_Throw_Bomb_Area);
}

/// `radius` holds outside online battles.
void PLAYER_Script::MakeBomb(std::string_view path, WEAPON_TYPE type, float power, float radius) {
    const engine::Object& thrower = IsBot() ? *Char_3D_Script->Chest_Rotation_OJ : *Player_Char_OJ;
    const GRENADE_INIT_DATA data{
        .Start_Pos = thrower.Position() + thrower.Rotation() * ReleasePoint,
        .Throw_Force = thrower.Rotation() * ThrowForce,
        .Atk_Power = power,
        .Bomb_Radius = IsOnlineBattle() ? OnlineBombRadius : radius,
        .Weapon_Type = type,
        .Player_Script = this,
    };
    if (SendsToPeer()) {
        // The bomb's whole setup travels as creation data, so a new field in GRENADE_INIT_DATA
        // matters to ToCreationData as well.
        MATCHLINK_Script::i().Instantiate(path, data.ToCreationData());
    } else {
        Resmanager::Load(path)->Instantiate(data.Start_Pos)->Get<GRENADE_Script>()->Grenade_Shot(data);
    }
}
