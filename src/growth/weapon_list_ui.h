/*
 * Holds the state and the handlers of a tabbed weapon list. The tab handlers all lead to
 * ChooseGroup, and curGroupType ties tabs, title, bonus and cells to the same group.
 */
#pragma once

#include <vector>

#include "data/enums/weapons.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "growth/views.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/cards.h"

/// The armoury: every weapon of a main group.
class WeaponListUI : public UIBase {
public:
    void SetData(eWeaponGroupType group);
    // Fills the list again for the current group, badges included.
    void UpdateUI() override;

private:
    void OnChangeValueAR(bool value) { ChooseGroup(value, eWeaponGroupType::WGT_AR); }
    void OnChangeValueSG(bool value) { ChooseGroup(value, eWeaponGroupType::WGT_SG); }
    void OnChangeValueMG(bool value) { ChooseGroup(value, eWeaponGroupType::WGT_MG); }
    // Ignores the tab being switched off and a group already on show, so one change of tab fills
    // the list once.
    void ChooseGroup(bool chosen, eWeaponGroupType group);
    void SetWeaponList(eWeaponGroupType type);
    void SetBadge();
    void SetCell(WeaponList& cell, const cWeapon_Attribute& attr);
    void OnClickBtn(WeaponList& listItem, const cWeapon_Attribute& attr, bool isMakeable);

    engine::Handle<Localizer> Title;
    engine::Handle<WeaponBuffView> Buff;
    // Tabs and badges are both indexed by MainGroupIndex, so they must stand in its order.
    std::vector<engine::Handle<ui::Toggle>> WeaponGroupTab;
    std::vector<engine::Handle<engine::Object>> WeaponGroupBadge;
    engine::Handle<engine::Object> WeaponListTarget;
    engine::TemplatePath WeaponListObj;
    FIELDS(Title, Buff, WeaponGroupTab, WeaponGroupBadge, WeaponListTarget, WeaponListObj)
    METHODS(OnChangeValueAR, OnChangeValueSG, OnChangeValueMG)

    eWeaponGroupType curGroupType = eWeaponGroupType::WGT_AR;
};
