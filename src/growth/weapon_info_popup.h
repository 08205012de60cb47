#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "growth/views.h"
#include "lobby/ui_base.h"

/// Shows weapons at their best, one tab each. It reads only the tables.
class WeaponPreviewPopup : public UIBase {
public:
    using UIBase::SetUI;
    void SetData(const cWeapon_Attribute& curWeapon, const std::vector<const cWeapon_Attribute*>& attrList);

protected:
    virtual void SetStatusUI() = 0;
    /// The level, and the figures that every weapon takes from that level's row.
    const cWeapon_Stats_Lv_Display& ShowLevel(int level);

    const cWeapon_Attribute* curAttr = nullptr;
    engine::Handle<PowerFigure> PowerText;
    engine::Handle<StatFigure> AtkText, CritRateText;

private:
    void SetUI(const cWeapon_Attribute& weapon);

    engine::TemplatePath WeaponListObj;
    engine::Handle<ui::ToggleGroup> WeaponListGroup;
    engine::Handle<ui::ScrollView> WeaponListScroll;
    engine::Handle<WeaponView> Weapon;
    engine::Handle<Localizer> LevelText;
    engine::Handle<StatFigure> FRText, AimText, CritDmgText;
    FIELDS(PowerText, AtkText, CritRateText, WeaponListObj, WeaponListGroup, WeaponListScroll, Weapon, LevelText,
           FRText, AimText, CritDmgText)
};

class WeaponInfoPopup : public WeaponPreviewPopup {
    void SetStatusUI() override;
    void OnChangeMode(bool isPve);

    engine::Handle<StatFigure> ClipText, ReloadText;
    FIELDS(ClipText, ReloadText)
    METHODS(OnChangeMode)

    bool isPveStat = true;
};

class DefenseWeaponInfoPopup : public WeaponPreviewPopup {
    void SetStatusUI() override;

    engine::Handle<engine::Object> AimObj;  ///< Turrets have no aim.
    FIELDS(AimObj)
};
