#pragma once

#include <functional>

#include "lobby/ui_base.h"
#include "lobby/widgets/item_display.h"

namespace nDataTables {
struct cShop_Goods;
}

/// A cell that shows one row of goods and sells it. A template may leave out any of its parts.
class GoodsDisplay : public engine::Component, protected LobbyAccess {
public:
    using Callback = std::function<void(bool bought, const nDataTables::cShop_Goods&)>;

    /// `buyCallback` hears of every press that the player cannot afford, and of the next purchase.
    void SetData(const nDataTables::cShop_Goods& goods, Callback buyCallback);
    void SetBuyAmount(int amount);
    virtual void OnClickBtn();

protected:
    /// Of goods with a limit.
    int PurchasesLeft() const;
    /// Tells the player so if the limit is reached or the waiting time is not over.
    bool RefusesSale() const;
    void FixedUpdate() override;

    const nDataTables::cShop_Goods* GoodsData = nullptr;
    int BuyAmount = 1;

private:
    void ShowGoods() const;
    void ShowPrice();
    std::string PriceText() const;
    bool IsWaiting() const;
    void TellShortage() const;
    void OnBought();
    void OnChangeCashPrice();

    engine::OptionalHandle<Localizer> GoodsName, GoodsDesc, buyLimit, bonusText;
    engine::OptionalHandle<ui::Image> GoodsImg, GoodsBG, RarityImg, CostBg;
    engine::OptionalHandle<ui::Text> AmountText, DiscountText, CostPrice;
    engine::OptionalHandle<engine::Object> PieceIcon, AdsIcon, DiscountObj, bonusObj;
    std::vector<engine::Handle<ItemDisplay>> RewardItem;
    engine::OptionalHandle<CostItemDisplay> CostItem;
    engine::OptionalHandle<InvenItemDisplay> InvenItem;
    FIELDS(GoodsName, GoodsDesc, GoodsImg, GoodsBG, AmountText, RarityImg, PieceIcon, AdsIcon, DiscountObj,
           DiscountText, RewardItem, CostBg, CostItem, CostPrice, InvenItem, buyLimit, bonusObj, bonusText)
    METHODS(OnClickBtn, OnChangeCashPrice)

    Callback BuyCB;
    bool showsWait = false;
};

/// Offered to this player, and not sold out for good.
bool IsOnSale(const nDataTables::cShop_Goods& goods);
