#pragma once

#include <functional>

#include "lobby/ui_base.h"

class CostItemDisplay;
class Localizer;
namespace nDataTables {
struct cShop_Goods;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

/// Asks before goods are paid for with an item.
class BuyItemPopup : public UIBase {
public:
    /// The callback runs once the purchase is made.
    void SetData(const nDataTables::cShop_Goods& data, int cnt, std::function<void()> callback);

private:
    void OnClickBuy();

    engine::Handle<ui::Image> ItemImg;
    engine::Handle<ui::Text> ItemAmount;
    engine::Handle<Localizer> ExpText;
    engine::OptionalHandle<CostItemDisplay> CostItem;
    FIELDS(ItemImg, ItemAmount, ExpText, CostItem)
    METHODS(OnClickBuy)

    const nDataTables::cShop_Goods* GoodsData = nullptr;
    int BuyCnt = 1;
    std::function<void()> BuyCB;
};
