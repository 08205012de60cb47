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
    MEMBER_ENUM(eTabType, None, Cash, Supplies, Material)

    void SetData(eTabType tab);
    void UpdateUI() override;

private:
    void OnChangeValueCash(bool value) { OnChangeTab(value, eTabType::Cash); }
    void OnChangeValueSupplies(bool value) { OnChangeTab(value, eTabType::Supplies); }
    void OnChangeValueMaterial(bool value) { OnChangeTab(value, eTabType::Material); }
    void OnChangeTab(bool isOn, eTabType tab);

    engine::TemplatePath ShopObj;
    engine::Handle<engine::Object> ShopTarget;
    engine::Handle<ui::ScrollView> ShopScroll;
    std::vector<engine::Handle<ui::Toggle>> ShopTab;
    FIELDS(ShopObj, ShopTarget, ShopScroll, ShopTab)
    METHODS(OnChangeValueCash, OnChangeValueSupplies, OnChangeValueMaterial)

    eTabType curType = eTabType::Cash;
};
