#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "growth/views.h"
#include "lobby/ui_base.h"

namespace nDataTables {
struct cWeapon_Stats_Lv_Display;
}  // namespace nDataTables

/// Shows weapons at their best, one tab each. It reads only the tables.
class WeaponPreviewPopup : public UIBase {
public:
    using UIBase::SetUI;
    void SetData(const cWeapon_Attribute& curWeapon, const std::vector<const cWeapon_Attribute*>& attrList);

protected:
    virtual void SetStatusUI() = 0;
    /// Writes the level and answers its row of figures.
    const cWeapon_Stats_Lv_Display& ShowLevel(int level);

    const cWeapon_Attribute* curAttr = nullptr;
    engine::Handle<PowerFigure> PowerText;

private:
    void SetUI(const cWeapon_Attribute& weapon);

    engine::TemplatePath WeaponListObj;
    engine::Handle<ui::ToggleGroup> WeaponListGroup;
    engine::Handle<ui::ScrollView> WeaponListScroll;
    engine::Handle<WeaponView> Weapon;
    engine::Handle<Localizer> LevelText;
    FIELDS(PowerText, WeaponListObj, WeaponListGroup, WeaponListScroll, Weapon, LevelText)
};

class WeaponInfoPopup : public WeaponPreviewPopup {
    void SetStatusUI() override;
    void OnChangeMode(bool isPve);

    engine::Handle<StatFigure> AtkText, FRText, ClipText, AimText, ReloadText, CritRateText, CritDmgText;
    FIELDS(AtkText, FRText, ClipText, AimText, ReloadText, CritRateText, CritDmgText)
    METHODS(OnChangeMode)

    bool isPveStat = true;
};

/// A mini-gun's figures, or a turret's, which has no aim and a layout of its own. Either counts from what the other
/// showed last.
class DefenseWeaponInfoPopup : public WeaponPreviewPopup {
    void SetStatusUI() override;

    engine::Handle<engine::Object> MainWeaponObj, SubWeaponObj;
    engine::Handle<StatFigure> AtkText, FRText, AimText, CritRateText, CritDmgText;
    engine::Handle<StatFigure> AtkTextSub, FRTextSub, CritRateTextSub, CritDmgTextSub;
    FIELDS(MainWeaponObj, SubWeaponObj, AtkText, FRText, AimText, CritRateText, CritDmgText, AtkTextSub, FRTextSub,
           CritRateTextSub, CritDmgTextSub)

    // The figures last shown. The critical rate is a fraction.
    float Atk = 0, Fr = 0, IncreaseAim = 0, CriRate = 0, CriDmg = 0;
};
