/*
 * Shows the goods, their amount and their cost, and buys them through Goods() on confirmation.
 * SetData must come first, since OnClickBuy works from the row, count and callback it stores.
 */
#include "shop/buy_item_popup.h"
#include "data/enums/shop.h"
#include "game/goods.h"

#include "data/tables/item.h"
#include "data/tables/shop_rows.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "lobby/widgets/item_display.h"

REGISTER_COMPONENT(BuyItemPopup, UIBase)

void BuyItemPopup::SetData(const cShop_Goods& data, int cnt, std::function<void()> callback) {
    GoodsData = &data;
    BuyCnt = cnt;
    BuyCB = std::move(callback);
    const cItemTable& items = ItemTable();
    // Goods without an image of their own borrow that of their representative item.
    ItemImg->SetSprite(data.GoodsImg.empty() ? items.GetGoodsRepItem(data)->ItemImg : data.GoodsImg);
    // Goods that hold 10 items, bought 3 times, read "x30"; the cost below is multiplied likewise.
    ItemAmount->SetText(engine::Format("x{0}", items.GoodsItemMapping.Get(data.GoodsType).Amount * cnt));
    ExpText->SetLocalizeParamText("Goods", data.GoodsName);
    if (CostItem && data.GoodsSaleType == eGoodsSaleType::GST_Item) CostItem->SetData(data.ItemType, cnt * data.Price);
}

/// It closes before it calls back, so that the caller can close the popup below it.
void BuyItemPopup::OnClickBuy() {
    Goods().BuyGoods(GoodsData->GoodsIDX, BuyCnt, Bound([this](const RewardList&) {
                         OnClickCloseBtn();
                         // The callback is taken out before it runs, so it cannot run twice.
                         if (const auto callback = std::exchange(BuyCB, {})) callback();
                     }));
}
