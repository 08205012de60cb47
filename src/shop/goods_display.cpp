/*
 * Fills a shop cell from one row of goods and carries out its sale. SetData stores the row and
 * draws contents and price from it, testing the optional parts before it touches them. While a
 * waiting time is shown, FixedUpdate redraws the price so that the countdown moves. A press first
 * passes RefusesSale and then leads to a direct purchase, the buying popup or a message about the
 * shortage. After a purchase, OnBought redraws the cell before it tells the caller.
 */
#include "shop/goods_display.h"
#include "data/enums/shop.h"
#include "foundation/game_times.h"
#include "game/economy.h"
#include "game/goods.h"

#include "data/tables/item.h"
#include "data/tables/shop_rows.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "services/sdk_manager.h"
#include "shop/buy_item_popup.h"

using enum eGoodsSaleType;

namespace {

TEXT_KEY(CoinsShortText, "UI", 104);
TEXT_KEY(MileageShortText, "UI", 107);
TEXT_KEY(RemainingText, "UI", 340);
TEXT_KEY(LimitReachedText, "UI", 422);
TEXT_KEY(StillWaitingText, "UI", 423);
TEXT_KEY(WatchAdText, "UI", 429);
TEXT_KEY(SoldOutText, "UI", 437);
constexpr engine::Color UnpaidColor{102 / 255.f, 43 / 255.f, 31 / 255.f, 1};

const cGoodsRecord& RecordOf(const cShop_Goods& goods) {
    return LobbyAccess::GameData().GoodsRecordOf(goods);
}

// A limit of 0 or less means no limit. With a limit of 3, two purchases are still below it and the
// third reaches it.
bool IsAtLimit(const cShop_Goods& goods) {
    return goods.BuyLimitCount > 0 && RecordOf(goods).BuyCount >= goods.BuyLimitCount;
}

// Goods whose count is reset are only at their limit for a while, so they do not count as sold out
// and IsOnSale may still list them.
bool IsSoldOut(const cShop_Goods& goods) {
    return IsAtLimit(goods) && !goods.IsLimitCountReset;
}

void Show(const engine::OptionalHandle<engine::Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

REGISTER_COMPONENT(GoodsDisplay)

bool IsOnSale(const cShop_Goods& goods) {
    return Goods().IsOffered(goods) && !IsSoldOut(goods);
}

// ---- Showing

void GoodsDisplay::SetData(const cShop_Goods& goods, Callback buyCallback) {
    // Has to come first, since everything called below reads the row through this pointer.
    GoodsData = &goods;
    BuyCB = std::move(buyCallback);
    SetBuyAmount(1);
    ShowGoods();
    ShowPrice();

    Show(DiscountObj, goods.DiscountRate > 0);
    if (DiscountText) DiscountText->SetText(engine::Format("{0}", goods.DiscountRate));
    Show(bonusObj, goods.UseFirstPurchaseBonus && !RecordOf(goods).GetBonus);
    if (bonusText) bonusText->SetLocalizeParamText("Goods", goods.GoodsName);
    if (buyLimit) {
        // Goods paid for with an ad are left out here because PriceText already gives their
        // remaining count.
        buyLimit->Owner().SetActive(goods.BuyLimitCount > 0 && goods.GoodsSaleType != GST_Ads);
        buyLimit->SetLocalizeParam(PurchasesLeft(), goods.BuyLimitCount);
    }
}

// Call this only after SetData, as it reads the stored row. The cost shown is the total: 3 at a
// price of 50 shows 150.
void GoodsDisplay::SetBuyAmount(int amount) {
    BuyAmount = amount;
    if (CostItem && GoodsData->GoodsSaleType == GST_Item) {
        CostItem->SetData(GoodsData->ItemType, amount * GoodsData->Price);
    }
}

void GoodsDisplay::ShowGoods() const {
    const cItem& item = *ItemTable().GetGoodsRepItem(*GoodsData);
    if (GoodsName) GoodsName->SetLocalizeKey(GoodsData->GoodsName);
    if (GoodsDesc) GoodsDesc->SetLocalizeKey(GoodsData->Description);
    // Goods without a picture of their own borrow that of their representative item.
    if (GoodsImg) GoodsImg->SetSprite(GoodsData->GoodsImg.empty() ? item.ItemImg : GoodsData->GoodsImg);
    ShowItemMarks(item, GoodsBG, RarityImg, PieceIcon);

    const auto contents = ItemTable().GoodsItemMapping.All(GoodsData->GoodsType);
    // Goes through the template's slots and not the contents: with four slots and two contents,
    // the last two slots are hidden. Contents beyond the last slot are not shown.
    for (size_t i = 0; i < RewardItem.size(); ++i) {
        RewardItem[i]->Owner().SetActive(i < contents.size());
        if (i >= contents.size()) continue;
        RewardItem[i]->SetData(contents[i]->ItemType, contents[i]->Amount, ShowItemInfo);
        RewardItem[i]->SetHighlight(contents[i]->UseHightlightEffect);
    }
    // Gives the amount of the first content only, and needs the goods to have at least one.
    if (AmountText) AmountText->SetText(engine::Format("x {0}", contents.at(0)->Amount));
    if (InvenItem) InvenItem->SetData(item.ItemType);
}

void GoodsDisplay::ShowPrice() {
    const eGoodsSaleType sale = GoodsData->GoodsSaleType;
    // FixedUpdate goes on calling this while showsWait is set. The first call after the time is
    // over finds no wait, puts the usual price back and so ends the calls.
    showsWait = sale != GST_Cash && IsWaiting();
    // The cost gives way to the countdown only if the template has a text to show it in.
    const bool showsCost = sale == GST_Item && (!showsWait || !CostPrice);
    if (CostItem) CostItem->Owner().SetActive(showsCost);
    if (CostPrice) {
        CostPrice->Owner().SetActive(!showsCost);
        CostPrice->SetText(PriceText());
    }
    if (CostBg && (sale == GST_Free || sale == GST_Ads)) CostBg->Color = UnpaidColor;
    Show(AdsIcon, sale == GST_Ads && !IsAtLimit(*GoodsData));
}

std::string GoodsDisplay::PriceText() const {
    const cShop_Goods& goods = *GoodsData;
    if (goods.GoodsSaleType == GST_Cash) {
        if (IsSoldOut(goods)) return Localize::Format("UI", SoldOutText);
        return SDKManager::instance().GetProductPirce(goods.GoodsIDX);
    }
    // The wait is tested before the ad and count texts, so it replaces both while it lasts.
    if (IsWaiting()) return GameTools::GetTimeStr(RecordOf(goods).RePurchaseTime - LocalNow());
    // An ad without a limit has no count to give. With a limit of 5 and 2 purchases, the line
    // below shows 3 of 5.
    if (goods.GoodsSaleType == GST_Ads && goods.BuyLimitCount < 1) return Localize::Format("UI", WatchAdText);
    return Localize::Format("UI", RemainingText, PurchasesLeft(), goods.BuyLimitCount);
}

void GoodsDisplay::OnChangeCashPrice() {
    // The row is null until SetData, so a price change that comes earlier is ignored.
    if (GoodsData && GoodsData->GoodsSaleType == GST_Cash) ShowPrice();
}

void GoodsDisplay::FixedUpdate() {
    if (showsWait) ShowPrice();
}

// ---- Selling

int GoodsDisplay::PurchasesLeft() const {
    return GoodsData->BuyLimitCount - RecordOf(*GoodsData).BuyCount;
}

bool GoodsDisplay::IsWaiting() const {
    return RecordOf(*GoodsData).RePurchaseTime > LocalNow();
}

bool GoodsDisplay::RefusesSale() const {
    // Refused goods below their limit can only be waiting, so the toast says that. A battle pass
    // at its limit is refused without a toast.
    if (Goods().IsPurchasable(*GoodsData)) return false;
    if (!IsAtLimit(*GoodsData)) {
        UIManager().OpenToast("UI", StillWaitingText);
    } else if (GoodsData->GoodsType != eGoodsType::GT_BattlePass) {
        UIManager().OpenToast("UI", LimitReachedText);
    }
    return true;
}

void GoodsDisplay::OnClickBtn() {
    if (RefusesSale()) return;
    const cShop_Goods& goods = *GoodsData;
    // Goods not priced in an item are bought straight away; the others go through a popup, and
    // only if the whole amount can be paid.
    if (goods.GoodsSaleType != GST_Item) {
        Goods().BuyGoods(goods.GoodsIDX, BuyAmount, Bound([this](const RewardList&) { OnBought(); }));
    } else if (Economy().CheckItem(goods.ItemType, BuyAmount * goods.Price)) {
        UIManager().OpenPopup<BuyItemPopup>(eUIType::BuyItem)->SetData(goods, BuyAmount, Bound([this] { OnBought(); }));
    } else {
        TellShortage();
        // A copy is called because the callback may fill this cell again, which would replace
        // BuyCB while it runs.
        if (const Callback callback = BuyCB) callback(false, goods);
    }
}

void GoodsDisplay::TellShortage() const {
    switch (GoodsData->ItemType) {
        case eItemType::IT_Gold:
        case eItemType::IT_Money: return UIManager().OpenChooseShopPopup(GoodsData->ItemType);
        case eItemType::IT_Pvp_Coin: return UIManager().OpenToast("UI", CoinsShortText);
        case eItemType::IT_Mileage_Point: return UIManager().OpenToast("UI", MileageShortText);
        default: return;
    }
}

void GoodsDisplay::OnBought() {
    // Copied before SetData empties BuyCB. The callback therefore hears of one purchase only, and
    // a caller that wants the next one has to call SetData again. As the cell is redrawn first,
    // the callback already finds the new count, with the amount back at 1.
    const Callback callback = BuyCB;
    SetData(*GoodsData, {});
    if (callback) callback(true, *GoodsData);
}
