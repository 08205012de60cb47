/*
 * Looks up the player's weapons and changes the one in hand. Weapon_Change_Start is the full
 * change with reload cancelling, announcement and saving, while Weapon_Change_Init only swaps the
 * weapon and what is shown of it. Use_Weapon_Index decides what the other methods see as the
 * weapon in hand, so steps before and after its change act on different weapons.
 */
#include "battle/battle_hud.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"

engine::Handle<WEAPON_Script> PLAYER_Script::Weapon_Script_Return(int weaponIndex) const {
    const auto weapon = Weapon_Script.find(weaponIndex);
    return weapon == Weapon_Script.end() ? nullptr : weapon->second;
}

int PLAYER_Script::Use_Weapon_Magazine_NOW() const {
    const auto weapon = Use_Weapon_Script();
    // With no weapon both magazine getters give 0, so Reload_Start sees a full magazine and does
    // nothing.
    return weapon ? weapon->Magazine_NOW : 0;
}

int PLAYER_Script::Use_Weapon_Magazine_MAX() const {
    const auto weapon = Use_Weapon_Script();
    return weapon ? weapon->Magazine_MAX : 0;
}

float PLAYER_Script::Use_Weapon_Atk() const {
    const auto weapon = Use_Weapon_Script();
    // The buff is a share on top: attack 50 with a buff of 0.2 gives 60.
    return weapon ? weapon->Atk_Power * (1 + WeaponGroup_Total_Buff) : 0;
}

engine::Handle<engine::Object> PLAYER_Script::Shot_Start_Transform() const {
    const auto weapon = Use_Weapon_Script();
    return weapon ? weapon->Shot_Start_OJ : nullptr;
}

void PLAYER_Script::Weapon_Change_Start(eWeaponGroupType group) {
    // Expects a weapon in hand already; the first one has to come through Weapon_Change_Init,
    // which copes with none.
    if (!Use_Weapon_Slot.contains(group) || Use_Weapon_Script()->WeaponGroupType == group) return;
    // Must come before the swap, because it resets the weapon that is being put away.
    if (IsOwn()) CancelReload();
    Weapon_Change_Init(group);
    if (IsOwn()) GamePlay_UI_Script->Aim_Type_Init(*Use_Weapon_Script());
    PlayOnBody(ANIMATOR_KIND::WEAPON_CHANGE);
    Announce(PVP_ACTION_TEXT::CHANGE_WEAPON);
    // Saved after the swap, since the save reads the group from the weapon in hand.
    PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE::USE_WEAPON_TYPE);
}

/// Also a reload that a throw has interrupted, which would otherwise go on with the next weapon.
void PLAYER_Script::CancelReload() {
    WEAPON_Script& weapon = *Use_Weapon_Script();
    if (weapon.Reload_State != RELOAD_STATE::IDLE) {
        weapon.Reload_State = RELOAD_STATE::IDLE;
        GamePlay_UI_Script->Aim_UI_View(true);
        GamePlay_UI_Script->Reload_Gauge_UI_View(false, weapon);
        Use_Weapon_Buff_Effect_View(true);
    }
    // Clearing both states also ends a running throw: Throw finds that its state is gone and
    // neither restores the old one nor shows a weapon.
    Shooting_State = Grenade_Shooting_State_Before = SHOOTING_STATE::IDLE;
}

void PLAYER_Script::Weapon_Change_Init(eWeaponGroupType group) {
    if (const auto previous = Use_Weapon_Script()) previous->Weapon_View(false);
    // The group must have a slot; at() throws for one that has none.
    Use_Weapon_Index = Use_Weapon_Slot.at(group);
    WEAPON_Script& weapon = *Use_Weapon_Script();
    weapon.Weapon_View(true);
    // A mirror or bot shows its weapon on the 3D body, and the HUD, buff and sound below concern
    // the own player alone.
    if (!IsOwn()) {
        Char_3D_Script->Weapon_Init(group, Use_Weapon_Index);
        return;
    }

    const std::optional<MainGroup> inHand = GroupInHand();
    WeaponGroup_Total_Buff = inHand ? inHand->CollectionBuff : 0;
    GamePlay_UI_Script->Weapon_Slot_Active_Icon_Init(weapon);
    Enemy_Char_3D_Weapon_Change(group);
    // While the flag is still false the change is silent; it is set in the same step, so the next
    // change sounds.
    if (std::exchange(Weapon_Ready_NO_Sound, true)) weapon.Sound_Play(SOUND_KIND::READY);
}

void PLAYER_Script::Reload_Start() {
    if (Shooting_State == SHOOTING_STATE::IDLE && Use_Weapon_Magazine_NOW() != Use_Weapon_Magazine_MAX()) {
        // Only the state changes here; KeepReloading does the rest. Requiring IDLE keeps a request
        // from cutting off a shot or a throw.
        Shooting_State = SHOOTING_STATE::RELOADING;
    }
}

void PLAYER_Script::Weapon_Reload_Time_Stop(bool check) {
    if (const auto weapon = Use_Weapon_Script()) weapon->Reload_Time_Stop(check);
}
