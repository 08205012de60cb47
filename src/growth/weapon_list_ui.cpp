/*
 * Lists the weapons of one main group and lets the player make one or open its details. Tabs and
 * SetData both end in SetWeaponList, which rebuilds the cells; a press comes back through
 * OnClickBtn. Making a weapon updates its cell, the badges and the bonus without a rebuild.
 */
#include "growth/weapon_list_ui.h"

#include "data/tables/weapon_rows.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "game/holdings.h"
#include "growth/weapon_detail_ui.h"
#include "lobby/main_ui_manager.h"

using enum eWeaponGroupType;

REGISTER_COMPONENT(WeaponListUI, UIBase)

namespace {

TEXT_KEY(FirstListTitle, "UI", 117);

}  // namespace

void WeaponListUI::SetData(eWeaponGroupType group) {
    curGroupType = group;
    // curGroupType is already set, so if the toggle reports this, ChooseGroup does nothing and the
    // list is filled once, by UpdateUI.
    WeaponGroupTab.at(MainGroupIndex(group))->SetOn(true);
    UpdateUI();
}

void WeaponListUI::UpdateUI() {
    SetBadge();
    SetWeaponList(curGroupType);
}

void WeaponListUI::ChooseGroup(bool chosen, eWeaponGroupType group) {
    if (chosen && group != curGroupType) SetWeaponList(group);
}

void WeaponListUI::SetWeaponList(eWeaponGroupType type) {
    curGroupType = type;
    Title->SetLocalizeKey(FirstListTitle + MainGroupIndex(type));
    Buff->Show(type);
    GameTools::DestroyChildren(*WeaponListTarget);
    for (const cWeapon_Attribute* attr : WeaponsOf(type)) {
        const auto cell = GameTools::AddChild<WeaponList>(*WeaponListTarget, WeaponListObj.Path);
        cell->Owner().SetName(std::string(engine::EnumName(attr->WeaponType)));
        SetCell(*cell, *attr);
    }
}

void WeaponListUI::SetCell(WeaponList& cell, const cWeapon_Attribute& attr) {
    cell.SetUI(attr, std::bind_front(&WeaponListUI::OnClickBtn, this));
}

void WeaponListUI::SetBadge() {
    const auto canAdvance = [](const cWeapon_Attribute* attr) { return CanMake(*attr) || CanGradeUp(*attr); };
    for (const eWeaponGroupType group : {WGT_AR, WGT_SG, WGT_MG}) {
        // One weapon that can be made or graded up is enough to light its group's badge.
        WeaponGroupBadge.at(MainGroupIndex(group))->SetActive(std::ranges::any_of(WeaponsOf(group), canAdvance));
    }
}

void WeaponListUI::OnClickBtn(WeaponList& listItem, const cWeapon_Attribute& attr, bool isMakeable) {
    Buff->HideTooltip();
    if (isMakeable) {
        MakeWeapon(attr);
        SetCell(listItem, attr);
        // Making spends pieces, so the badges are worked out again afterwards.
        SetBadge();
        Buff->Show(curGroupType);
    } else {
        const auto detail = UIManager().OpenUI<WeaponDetailUI>(eUIType::WeaponDetail);
        detail->SetData(attr.WeaponType, true);
        // Must follow SetData, which sets the equip mode itself.
        detail->SetEquipMode(eEquipMode::Choose);
    }
}
