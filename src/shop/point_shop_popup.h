/*
 * Declares the point shop, its cells and its amount popup. Their handlers are private and listed
 * in METHODS, beside the FIELDS that hold the objects they work on.
 */
#pragma once

#include <vector>

#include "data/enums/items.h"
#include "data/enums/shop.h"
#include "engine/scene/template.h"
#include "lobby/ui_base.h"
#include "shop/goods_display.h"

class InvenItemDisplay;
class Localizer;
class SliderValue;
namespace ui {
class Toggle;
}

/// The two shops that take mileage and arena coins.
class PointShopPopup : public UIBase {
public:
    /// ST_MileageShop or ST_PvpShop.
    void SetData(eShopType type);
    void CloseUI() override;

private:
    // Both handlers ignore false, so when one toggle goes off as the other goes on, the list is
    // filled once.
    void OnValueChangedMileage(bool value);
    void OnValueChangedPvp(bool value);

    engine::TemplatePath GoodsObj;
    engine::Handle<engine::Object> GoodsTarget;
    engine::Handle<InvenItemDisplay> CostItem;
    engine::Handle<Localizer> ExplainText;
    std::vector<engine::Handle<ui::Toggle>> ShopToggles;  ///< Mileage, coins.
    FIELDS(GoodsObj, GoodsTarget, CostItem, ExplainText, ShopToggles)
    METHODS(OnValueChangedMileage, OnValueChangedPvp)
};

/// A cell that asks how many before it sells.
class PointShopGoodsDisplay : public GoodsDisplay {
public:
    void OnClickBtn() override;

private:
    // Hides the cell once the player holds enough of its pieces; the type of the changed item is
    // not looked at.
    void OnChangeItem(eItemType type);

    METHODS(OnChangeItem)
};

// Asks for an amount between 1 and MaxAmount, and calls onBought after a purchase that succeeded,
// not after a refusal.
class PointShopBuyPopup : public UIBase {
public:
    void SetData(const cShop_Goods& goods, std::function<void()> onBought);

private:
    /// Unless forced, the same amount again changes nothing.
    void SetAmount(int amount, bool bForced = false);
    void OnClickAdd() { SetAmount(curAmount + 1); }
    void OnClickSub() { SetAmount(curAmount - 1); }
    // The cast drops the fraction, so 3.7 counts as 3. A 0, possible when the bar starts at 0 for
    // a single unit, is raised to 1 by SetAmount.
    void OnValueChangeSlider(float value) { SetAmount(static_cast<int>(value)); }

    engine::Handle<GoodsDisplay> GoodsItem;
    engine::Handle<SliderValue> AmountSlider;
    FIELDS(GoodsItem, AmountSlider)
    METHODS(OnClickAdd, OnClickSub, OnValueChangeSlider)

    int MaxAmount = 1;
    int curAmount = 1;
};
