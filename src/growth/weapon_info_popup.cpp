/*
 * Previews weapons at their top level, with one tab for each row in the list given. SetData builds
 * the tabs, and switching on the current one runs SetUI, which stores the row, shows the weapon
 * and calls the SetStatusUI of the derived popup. One version adds level and grade figures for the
 * chosen mode; the other uses a fixed level and carries its last figures between two layouts.
 */
#include "growth/weapon_info_popup.h"

#include "data/tables/weapon.h"
#include "engine/ui/layout.h"
#include "foundation/game_tools.h"
#include "game/holdings.h"
#include "game/save/records.h"
#include "lobby/widgets/menu_tab_display.h"

REGISTER_COMPONENT(WeaponInfoPopup, WeaponPreviewPopup, UIBase)
REGISTER_COMPONENT(DefenseWeaponInfoPopup, WeaponPreviewPopup, UIBase)

namespace {

constexpr float Percent = 100;
/// Up to this many tabs stand in the middle; more start at the left.
constexpr size_t MostCentredTabs = 3;

/// The level that has no price.
int TopLevel(eWeaponRarityType rarity) {
    const auto levels = WeaponTable().Weapon_Lv.All(rarity);
    // Both prices must be zero; a level that costs only money or only items is not the top.
    const auto top = std::ranges::find_if(
        levels, [](const cWeapon_Lv* row) { return row->MoneyValue == 0 && row->LvupItemTypeValue == 0; });
    // With no such row the last one counts as the top, so a rarity needs at least one level row.
    return (top != levels.end() ? *top : levels.back())->Lv;
}

}  // namespace

void WeaponPreviewPopup::SetData(const cWeapon_Attribute& curWeapon,
                                 const std::vector<const cWeapon_Attribute*>& attrList) {
    engine::Object& strip = WeaponListGroup->Owner();
    ui::Row& row = *strip.Get<ui::Row>();
    row.Fit = attrList.size() > MostCentredTabs;
    row.Align = row.Fit ? ui::Anchor::Left : ui::Anchor::Center;
    // Takes the scroll view's width and keeps its own height, so a width left from an earlier list
    // does not carry over.
    row.Frame().SetExtent({ui::Rect::Of(WeaponListScroll->Owner()).Extent().x, row.Frame().Extent().y});
    GameTools::DestroyChildren(strip);
    for (const cWeapon_Attribute* weapon : attrList) {
        const auto tab = GameTools::AddChild<MenuTabDisplay>(strip, WeaponListObj.Path);
        tab->Owner().SetName(std::string(engine::EnumName(weapon->WeaponType)));
        tab->SetData(weapon->WeaponName);
        // Must be subscribed before SetOn below, since that call is what fills the popup. The row
        // pointer is captured, not the list, so the list may be gone when a tab is pressed.
        tab->toggle->OnChange.Subscribe(this, [this, weapon](bool on) {
            if (on) SetUI(*weapon);
        });
        // Compared by address: `curWeapon` must be an element of `attrList`, or no tab is switched
        // on and the scroll goal passes 1.
        if (weapon == &curWeapon) tab->toggle->SetOn(true);
    }
    ScrollToCell(*WeaponListScroll, std::ranges::find(attrList, &curWeapon) - attrList.begin(), attrList.size());
}

void WeaponPreviewPopup::SetUI(const cWeapon_Attribute& weapon) {
    curAttr = &weapon;
    Weapon->Show(weapon, WeaponTable().GetMaxGrade(weapon.WeaponRarityType));
    SetStatusUI();
}

const cWeapon_Stats_Lv_Display& WeaponPreviewPopup::ShowLevel(int level) {
    LevelText->SetLocalizeParam(level);
    return WeaponTable().Weapon_Stats_Lv_Display.Get(curAttr->WeaponType, level);
}

void WeaponInfoPopup::SetStatusUI() {
    const cWeaponTable& tables = WeaponTable();
    const int maxLv = TopLevel(curAttr->WeaponRarityType);
    const auto& level = tables.Weapon_Stats_Lv.Get(curAttr->WeaponType, maxLv);
    const auto& grade =
        tables.Weapon_Stats_Grade.Get(curAttr->WeaponType, tables.GetMaxGrade(curAttr->WeaponRarityType));
    const cWeapon_Stats_Lv_Display& display = ShowLevel(maxLv);
    PowerText->Show(isPveStat ? level.Power_PVE + grade.Power_PVE : level.Power_PVP + grade.Power_PVP);
    // Power and attack are sums of level and grade, while the critical chance below comes from the
    // grade alone, as a fraction: 0.25 shows as 25.
    AtkText->Show(isPveStat ? display.Atk_PVE + grade.Atk_PVE : display.Atk_PVP + grade.Atk_PVP);
    FRText->Show(display.FR);
    ClipText->Show(display.ClipSize);
    AimText->Show(display.IncreaseAim);
    ReloadText->Show(display.Reload);
    CritRateText->Show(grade.CriChance * Percent);
    CritDmgText->Show(display.CriDmg);
}

void WeaponInfoPopup::OnChangeMode(bool isPve) {
    if (std::exchange(isPveStat, isPve) != isPve) SetStatusUI();
}

void DefenseWeaponInfoPopup::SetStatusUI() {
    // The level is fixed and no grade row is read, so the critical chance comes from the level row
    // here.
    const auto& level = WeaponTable().Weapon_Stats_Lv.Get(curAttr->WeaponType, cWeaponData::DefenseMaxLevel);
    const cWeapon_Stats_Lv_Display& display = ShowLevel(level.Level);
    PowerText->Show(level.Power_PVE);

    // Each layout has its own figures, which remember just their own last values. The starting
    // values are therefore passed in from the fields below.
    const bool isMiniGun = curAttr->WeaponGroupType == eWeaponGroupType::WGT_MNG;
    MainWeaponObj->SetActive(isMiniGun);
    SubWeaponObj->SetActive(!isMiniGun);
    (isMiniGun ? AtkText : AtkTextSub)->Show(display.Atk_PVE, Atk);
    (isMiniGun ? FRText : FRTextSub)->Show(display.FR, Fr);
    (isMiniGun ? CritRateText : CritRateTextSub)->Show(level.CriChance * Percent, CriRate * Percent);
    (isMiniGun ? CritDmgText : CritDmgTextSub)->Show(display.CriDmg, CriDmg);
    if (isMiniGun) AimText->Show(display.IncreaseAim, IncreaseAim);

    // Stored after the figures are shown, because Show needs the previous values to count from.
    Atk = display.Atk_PVE;
    Fr = display.FR;
    CriRate = level.CriChance;
    CriDmg = display.CriDmg;
    // A turret leaves this alone, so the next mini-gun counts from the aim of the last one.
    if (isMiniGun) IncreaseAim = display.IncreaseAim;
}
