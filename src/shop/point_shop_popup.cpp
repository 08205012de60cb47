/*
 * Runs the mileage and arena coin shops and the popup that asks how many units to buy.
 * PointShopPopup::SetData fills the list with the goods that are offered and still of use; a
 * cell's click opens PointShopBuyPopup, whose purchase closes it and refills the cell. MostUnits
 * ties them together: it decides which goods are listed and how far the amount can go.
 */
#include "shop/point_shop_popup.h"
#include "game/economy.h"
#include "game/goods.h"
#include "game/save/saving.h"

#include "data/tables/item.h"
#include "data/tables/shop.h"
#include "data/text_key.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"

REGISTER_COMPONENT(PointShopPopup, UIBase)
REGISTER_COMPONENT(PointShopGoodsDisplay, GoodsDisplay)
REGISTER_COMPONENT(PointShopBuyPopup, UIBase)

namespace {

constexpr int UsualMostUnits = 10;
TEXT_KEY(CoinsExplained, "UI", 103);
TEXT_KEY(MileageExplained, "UI", 106);

/// How many more of the pieces that the goods hold are of use; nothing for goods that hold no pieces.
std::optional<int> PiecesNeeded(const cShop_Goods& goods) {
    // With 30 pieces in total and 26 held, the answer is 4. It can reach zero or less, which
    // callers read as no further need.
    const GameEconomy& economy = Economy();
    const cItem& item = *ItemTable().GetGoodsRepItem(goods);
    const int held = economy.GetItemAmount(item.ItemType);
    switch (item.ItemGroupType) {
        case eItemGroupType::IGT_CharacterPiece: return economy.GetTotalCharacterPieceItem(item.ItemType) - held;
        case eItemGroupType::IGT_WeaponPiece: return economy.GetTotalWeaponPieceItem(item.ItemType) - held;
        default: return {};
    }
}

/// Nothing for goods without a limit.
std::optional<int> PurchasesLeft(const cShop_Goods& goods) {
    if (goods.BuyLimitCount <= 0) return {};
    return goods.BuyLimitCount - Saving().GameData.GoodsRecordOf(goods).BuyCount;
}

// The usual 10 stands in for a bound that is absent. Goods with 40 pieces needed and no limit give
// 10, but with 15 purchases left they give 15.
int MostUnits(const cShop_Goods& goods) {
    return std::min(PiecesNeeded(goods).value_or(UsualMostUnits), PurchasesLeft(goods).value_or(UsualMostUnits));
}

}  // namespace

// ---- The shop

void PointShopPopup::SetData(eShopType type) {
    const bool takesCoins = type == eShopType::ST_PvpShop;
    // Set silently, so that the toggles do not call back into SetData while it runs.
    ShopToggles[0]->SetOnSilently(!takesCoins);
    ShopToggles[1]->SetOnSilently(takesCoins);
    CostItem->SetData(takesCoins ? eItemType::IT_Pvp_Coin : eItemType::IT_Mileage_Point);
    ExplainText->SetLocalize("ui", takesCoins ? CoinsExplained : MileageExplained);

    GameTools::DestroyChildren(*GoodsTarget);
    for (const cShop_Goods* goods : ShopTable().Shop_Goods.AllBy(&cShop_Goods::ShopType, type)) {
        // Goods whose limit is used up, or whose pieces are no longer needed, get no cell.
        if (!Goods().IsOffered(*goods) || MostUnits(*goods) <= 0) continue;
        GameTools::AddChild<PointShopGoodsDisplay>(*GoodsTarget, GoodsObj.Path)->SetData(*goods, {});
    }
}

void PointShopPopup::CloseUI() {
    UIBase::CloseUI();
    GameTools::DestroyChildren(*GoodsTarget);
}

void PointShopPopup::OnValueChangedMileage(bool value) {
    if (value) SetData(eShopType::ST_MileageShop);
}

void PointShopPopup::OnValueChangedPvp(bool value) {
    if (value) SetData(eShopType::ST_PvpShop);
}

// ---- Its cells

void PointShopGoodsDisplay::OnClickBtn() {
    if (RefusesSale()) return;
    const auto howMany = UIManager().OpenPopup<PointShopBuyPopup>(eUIType::PointShopBuy);
    howMany->SetData(*GoodsData, Bound([this] { SetData(*GoodsData, {}); }));
}

void PointShopGoodsDisplay::OnChangeItem(eItemType) {
    // Goods without pieces count as 1 and so stay visible.
    if (GoodsData && PiecesNeeded(*GoodsData).value_or(1) <= 0) Owner().SetActive(false);
}

// ---- How many

void PointShopBuyPopup::SetData(const cShop_Goods& goods, std::function<void()> onBought) {
    GoodsItem->SetData(goods, Bound([this, onBought](bool bought, const cShop_Goods&) {
                           if (!bought) return;
                           OnClickCloseBtn();
                           onBought();
                       }));
    // At least 1, since the clamp in SetAmount needs an upper bound that is not below its lower
    // one.
    MaxAmount = std::max(MostUnits(goods), 1);
    AmountSlider->ProgBar->Min = MaxAmount == 1 ? 0 : 1;  // So that a single unit shows a full bar.
    AmountSlider->ProgBar->Max = static_cast<float>(MaxAmount);
    // Forced, because curAmount may already be 1, and an unforced call would then leave the slider
    // and the price undrawn.
    SetAmount(1, true);
}

void PointShopBuyPopup::SetAmount(int amount, bool bForced) {
    if (amount == curAmount && !bForced) return;
    // The add and subtract buttons may ask for one too many or too few: with a most of 4, a 5
    // becomes 4 again.
    curAmount = std::clamp(amount, 1, MaxAmount);
    AmountSlider->SetData(static_cast<float>(curAmount), engine::Format("{0}/{1}", curAmount, MaxAmount));
    GoodsItem->SetBuyAmount(curAmount);
}
