#pragma once

#include "engine/ui/button.h"
#include "game/equip_mode.h"
#include "growth/weapon_screen.h"

/// One rifle, shotgun or machine gun: level it up, grade it up, make, equip or try it.
class WeaponDetailUI : public WeaponScreen {
public:
    /// WT_None shows the first weapon of the group. `isPve` chooses the figures and the loadout to equip.
    void SetData(eWeaponType type, eWeaponGroupType group, bool isPve);
    void SetData(eWeaponType type, bool isPve) { SetData(type, {}, isPve); }
    void SetEquipMode(eEquipMode mode) { equipMode = mode; }

    void OnClickEquipPVEBtn();
    void OnClickEquipPVPBtn();

private:
    /// What the player can do with the weapon shown.
    enum class eStatus { None, Normal, MaxLv, MaxGrade, Max, Makeable };
    eStatus StatusOf(const cWeaponData* owned) const;

    void SetWeaponUI(bool isLvUp) override;
    void ShowEquipMarks() override;
    bool IsEquippedWhereChosen() const override;
    void ShowCosts(const cWeaponData& weapon);
    void SetStatusUI(bool isLvUp);

    void OnChangeMode(bool isPve);
    void OnClickEquipBtn();
    void OnClickGradeUpBtn();
    void OnClickDrawBtn();
    void OnClickWeaponInfo();
    void OnClickExperience();

    engine::Handle<WeaponBuffView> Buff;
    std::vector<engine::Handle<ui::Toggle>> StatusTab;  ///< Story, online.
    engine::Handle<StatBar> ClipSlider, ReloadSlider;
    engine::Handle<engine::Object> GradeUpBtnObj, GradeUpBadge, MaxObj;
    engine::Handle<ui::Image> LevelUpItemImg;
    engine::Handle<ui::Text> GradeUpItemText, LevelUpItemText, ShopItemText;
    FIELDS(Buff, StatusTab, ClipSlider, ReloadSlider, GradeUpBtnObj, GradeUpBadge, MaxObj, LevelUpItemImg,
           GradeUpItemText, LevelUpItemText, ShopItemText)
    METHODS(OnChangeMode, OnClickEquipBtn, OnClickGradeUpBtn, OnClickDrawBtn, OnClickWeaponInfo, OnClickExperience,
            OnClickEquipPVEBtn, OnClickEquipPVPBtn)

    bool isPveStat = true;
    eEquipMode equipMode = eEquipMode::Choose;
};

/// Spends a weapon's pieces on it and presents it.
void MakeWeapon(const cWeapon_Attribute& attr);
/// The "UI" key of the name of a main group.
int WeaponGroupTitle(eWeaponGroupType group);
