// The reticle, and what the HUD shows of weapons and items.

#include "battle/weapons/aim_ui.h"
#include "battle/weapons/weapon.h"
#include "battle_ui/hud/hud.h"
#include "battle_ui/hud/roulette_cell.h"
#include "data/tables/weapon.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"

namespace {

// Alpha lost per second: a mark that starts at 1 is gone after about half a second.
constexpr float HitMarkerFadeRate = 2;

}  // namespace

void GAMEPLAY_UI_Script::Aim_Type_Init(const WEAPON_Script& weapon) {
    const GAMEPLAY_UI_INIT& reticles = GamePlay_UI_Init;
    if (!reticles.AR_Type_Script) return;  // A rejoin changes weapons before the set-up, which then comes here again.
    // The mini gun shares the machine gun's reticle. A group with no case keeps the reticle chosen
    // earlier, and the loop below then leaves just that one active.
    switch (weapon.WeaponGroupType) {
        case eWeaponGroupType::WGT_AR: Aim_UI_Script = reticles.AR_Type_Script; break;
        case eWeaponGroupType::WGT_SG: Aim_UI_Script = reticles.SG_Type_Script; break;
        case eWeaponGroupType::WGT_MG:
        case eWeaponGroupType::WGT_MNG: Aim_UI_Script = reticles.MG_Type_Script; break;
        default: break;
    }
    for (const auto& reticle : {reticles.AR_Type_Script, reticles.SG_Type_Script, reticles.MG_Type_Script}) {
        reticle->Owner().SetActive(reticle == Aim_UI_Script);
    }
    Aim_UI_Script->Aim_Init({.Weapon_Group_Type = weapon.WeaponGroupType,
                             .Aim_Normal_Size = weapon.Aim_Normal_Size,
                             .Aim_Max_Size = weapon.Aim_Max_Size,
                             .Aim_Minus_Value = weapon.Aim_Minus_Value,
                             .Aim_Plus_Value = weapon.Aim_Plus_Value});
}

void GAMEPLAY_UI_Script::Aim_UI_View(bool view) {
    if (!Aim_UI_Script) return;
    Aim_UI_Script->Aim_View_Check(view);
    if (view) return;
    // A stopped fade never reaches its own last step, which hides the mark, so the mark is hidden
    // here as well.
    HitMarkerFade.Stop();
    Aim_Hit_Img_View(false);
}

void GAMEPLAY_UI_Script::Aim_Hit_Img_View(bool view) {
    if (Aim_UI_Script) Aim_UI_Script->Aim_Hit_Img->Owner().SetActive(view);
}

void GAMEPLAY_UI_Script::Aim_Plus() {
    Aim_UI_Script->Aim_Plus();
}

engine::Vec2 GAMEPLAY_UI_Script::Aim_Radius_Pos() const {
    return Aim_UI_Script->Aim_Radius_Pos();
}

engine::Vec2 GAMEPLAY_UI_Script::Spot_Pos() const {
    return Aim_UI_Script->Spot_Pos();
}

void GAMEPLAY_UI_Script::Aim_Hit_View(AIM_HIT_CHECK hit) {
    // With the HUD object inactive no fade is begun. Otherwise a new hit replaces the running
    // fade, and the mark starts again from full alpha in the new hit's colour.
    if (hit == AIM_HIT_CHECK::NO_HIT || !Owner().IsActive()) return;
    Aim_UI_Script->Aim_Hit_Color_Change(hit);
    Restart(HitMarkerFade, FadeHitMarker());
}

engine::Routine GAMEPLAY_UI_Script::FadeHitMarker() {
    Aim_Hit_Img_View(true);
    // The loss is scaled by the frame time, so the fade lasts equally long at any frame rate. With
    // frames of 0.1 s alpha goes 1, 0.8, 0.6 and so on.
    for (float alpha = 1; alpha > 0; alpha -= HitMarkerFadeRate * engine::Time::Delta()) {
        Aim_UI_Script->Aim_Hit_Alpha_Change(alpha);
        co_await engine::NextFrame();
    }
    Aim_Hit_Img_View(false);
}

void GAMEPLAY_UI_Script::Weapon_Slot_Active_Icon_Init(const WEAPON_Script& weapon) {
    const std::optional<int> slot = SlotOf(weapon.WeaponGroupType);
    // An empty optional equals no int, so a weapon outside WeaponSlots, such as the mini gun,
    // switches every mark off. For the second group slot is 1, and index 1 alone is lit in all
    // three arrays.
    for (int i = 0; i < std::ssize(WeaponSlots); ++i) {
        for (const auto* marks : {&Bullet_Icon_Img_OJ, &Weapon_Slot_Active_Icon_Img_OJ, &Weapon_Type_Select_OJ}) {
            (*marks)[i]->SetActive(i == slot);
        }
    }
    if (slot) return Weapon_Now_Use_Img->SetSprite(WeaponSlots[*slot].Sprite);
    if (weapon.WeaponGroupType != eWeaponGroupType::WGT_MNG) return;
    Weapon_Now_Use_Img->SetSprite("icon_Weapontype_MINI");
    // The name is that of the defence weapon in the save, not of the weapon passed in. Without a
    // saved one the label keeps its text.
    if (const cWeaponData* miniGun = Saving().GameData.GetDEFWeapon(eWeaponGroupType::WGT_MNG)) {
        Defence_Weapon_Name_Text->SetLocalizeKey(WeaponTable().Weapon_Attribute.Get(miniGun->WeaponType).WeaponName);
    }
}

void GAMEPLAY_UI_Script::Reload_Gauge_UI_View(bool view, const WEAPON_Script& weapon) {
    Reload_Gauge_UI_OJ->SetActive(view);
    // The fill is set even while the gauge is being hidden.
    Reload_Gauge_Img->Fill = weapon.Relaod_Remain_Time();
}

void GAMEPLAY_UI_Script::Bullet_Unlimit_Img_View(bool unlimited) {
    Bullet_Num_Text->Owner().SetActive(!unlimited);
    Bullet_Unlimit_Img_OJ->SetActive(unlimited);
}

void GAMEPLAY_UI_Script::Item_CoolTime_Complete_Effect(int kind) {
    const std::array effects = ItemReadyEffects();
    // The kind is an index into ItemReadyEffects(), and one outside it is ignored. The active
    // skill's entry also switches on a second effect, which this method does not switch off again.
    if (kind < 0 || kind >= std::ssize(effects)) return;
    Flash(*effects[kind], 1);
    if (effects[kind] == ActiveSkill_Complete_Particle_OJ) ActiveSkill_Use_OK_Effect_OJ->SetActive(true);
}
