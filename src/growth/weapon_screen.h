#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "growth/views.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/cards.h"

namespace nDataTables {
struct cWeapon_Stats_Lv_Display;
}  // namespace nDataTables

/// What the two weapon screens share: a strip of one group's weapons, the chosen one's model and stats, and its
/// level-up.
class WeaponScreen : public UIBase {
public:
    void UpdateUI() override;
    void OnClickLevelUpBtn();

protected:
    /// WT_None stands for the group's first weapon.
    void Open(eWeaponType type, eWeaponGroupType group);
    /// Shows the chosen weapon, `curAttr`, as the player now has it.
    virtual void SetWeaponUI(bool isLvUp) = 0;
    virtual void ShowEquipMarks() = 0;
    /// Whether the chosen weapon already is where its equip button would put it.
    virtual bool IsEquippedWhereChosen() const = 0;
    /// Offered only for an owned weapon that it would move.
    void ShowEquipButton();
    /// The model, level and cost in money. Null for a weapon that is not owned.
    const cWeaponData* ShowWeapon();
    /// Whether the level shown is the last that has figures.
    bool IsLastLevel() const;
    /// The bars that every weapon has. `attack` is the column of the loadout, and `gradeAttack` what its grade adds.
    void ShowStats(float cWeapon_Stats_Lv_Display::*attack, float gradeAttack, float maxAttack, bool isLvUp);
    void ShowStat(StatBar& bar, float cWeapon_Stats_Lv_Display::*column, float max, bool isLvUp, float extra = 0) const;
    /// Shows a change to the chosen weapon.
    void Refresh(bool isLvUp);

    const cWeapon_Attribute* curAttr = nullptr;
    int curGrade = 1;
    int curLevel = 1;
    std::vector<engine::Handle<WeaponStripCell>> weaponList;

    engine::Handle<Localizer> Title;
    engine::Handle<PowerFigure> PowerText;
    engine::Handle<engine::Object> EquipBtnObj, LevelUpBtnObj, ShopBtnObj;
    engine::Handle<StatBar> AimSlider;

private:
    void OnClickWeapon(WeaponStripCell& comp);
    void CelebrateLevel();

    engine::TemplatePath WeaponListObj;
    engine::Handle<engine::Object> WeaponListTarget;
    engine::Handle<ui::ScrollView> WeaponListScroll;
    engine::Handle<WeaponView> Weapon;
    engine::Handle<Localizer> LevelText;
    engine::Handle<ui::Text> LevelUpMoneyText;
    engine::Handle<StatBar> AtkSlider, FRSlider, CritDmgSlider;
    engine::Handle<render::Particles> LevelUpEff;
    engine::Handle<ui::Rect> LevelUpShakeRect;
    FIELDS(Title, PowerText, EquipBtnObj, LevelUpBtnObj, ShopBtnObj, AimSlider, WeaponListObj, WeaponListTarget,
           WeaponListScroll, Weapon, LevelText, LevelUpMoneyText, AtkSlider, FRSlider, CritDmgSlider, LevelUpEff,
           LevelUpShakeRect)
    METHODS(OnClickLevelUpBtn)

    engine::Handle<WeaponStripCell> curWeaponList;
    anim::Tween Shaking;
};
