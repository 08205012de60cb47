/*
 * Declares a shop screen whose three toggles lead through handlers of their own to OnChangeTab,
 * with the chosen tab kept in curType for UpdateUI to draw.
 */
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "lobby/ui_base.h"

namespace ui {
class ScrollView;
class Toggle;
}  // namespace ui

/// The shop screen.
class MainShopUI : public UIBase {
public:
    // The order matters: None holds the first value, and the others are turned into list positions
    // by subtracting one.
    MEMBER_ENUM(eTabType, None, Cash, Supplies, Material)

    void SetData(eTabType tab);
    // Draws whatever curType holds, which is Cash before the first SetData.
    void UpdateUI() override;

private:
    void OnChangeValueCash(bool value) { OnChangeTab(value, eTabType::Cash); }
    void OnChangeValueSupplies(bool value) { OnChangeTab(value, eTabType::Supplies); }
    void OnChangeValueMaterial(bool value) { OnChangeTab(value, eTabType::Material); }
    void OnChangeTab(bool isOn, eTabType tab);

    // The currencies have a list of their own; supplies and materials share the other.
    engine::TemplatePath CashShopObj, OtherShopObj;
    engine::Handle<engine::Object> CashShopTarget, OtherShopTarget;
    engine::Handle<ui::ScrollView> CashShopScroll, OtherShopScroll;
    // Ordered like the enum without None: Cash, Supplies, Material.
    std::vector<engine::Handle<ui::Toggle>> ShopTab;
    std::vector<engine::Handle<engine::Object>> ShopBadge;
    FIELDS(CashShopObj, CashShopTarget, CashShopScroll, OtherShopObj, OtherShopTarget, OtherShopScroll, ShopTab,
           ShopBadge)
    METHODS(OnChangeValueCash, OnChangeValueSupplies, OnChangeValueMaterial)

    eTabType curType = eTabType::Cash;
};
