/*
 * Sells and delivers shop goods. BuyGoods checks the limit and the waiting time, then pays by the
 * goods' sale type: with an item, for free, by an advertisement or through the store. The paths
 * meet in GoodsPayment, which delivers, calls back and shows the rewards; the last two types get
 * there only when their callback runs. RestoreGoods skips payment and goes straight to
 * DeliverGoods, so both routes update the same purchase record. That record holds the count, the
 * next purchase time and whether the first-purchase bonus is spent.
 */
#include "data/enums/shop.h"
#include "game/goods.h"
#include "data/enums/items.h"
#include "data/game_const.h"
#include "data/span.h"
#include "data/tables/item.h"
#include "data/tables/shop.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "game/economy.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/quest_book.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saturating.h"
#include "game/ui_type.h"

using enum eGoodsType;

// Copied into the callbacks that wait for an advertisement or the store. Extras is a copy of the
// caller's list and so outlives it, while Goods stays a reference to the table row, which must
// remain in place until then.
struct GameGoods::Order {
    const cShop_Goods& Goods;
    int Amount = 1;
    RewardList Extras;  ///< Granted with every unit.
};

namespace {

TEXT_KEY(LimitReachedText, "UI", 422);
TEXT_KEY(NotYetText, "UI", 423);
TEXT_KEY(NothingToRestoreText, "UI", 564);
constexpr int FirstPurchaseFactor = 2;

bool IsBelowLimit(const cShop_Goods& goods, const cGoodsRecord& record) {
    // A limit of 0 or less means no limit. With a limit of 3, counts 0 to 2 pass.
    return goods.BuyLimitCount <= 0 || record.BuyCount < goods.BuyLimitCount;
}

/// Whether delivering the goods once more would give what may only be had once, or only so many times ever.
bool IsDeliveredForGood(const cShop_Goods& goods, const cGoodsRecord& record) {
    const cIAP_List* product = ShopTable().IAP_List.Find(goods.GoodsIDX);
    // A non-consumable product counts as delivered after one purchase, whatever its limit says.
    // Other goods do so only when their limit is used up and never resets.
    if (product && product->IsNonConsumable) return record.BuyCount > 0;
    return !goods.IsLimitCountReset && !IsBelowLimit(goods, record);
}

RewardList ContentsOf(const cShop_Goods& goods) {
    RewardList contents;
    // Contents are looked up by goods type, not by index, so goods of the same type hold the same
    // items.
    for (const cGoodsItemMapping* row : ItemTable().GoodsItemMapping.All(goods.GoodsType)) {
        contents.emplace_back(row->ItemType, row->Amount);
    }
    return contents;
}

/// The goods of the defense shop hold a weapon's piece, which stands for the weapon itself.
const cWeapon_Attribute* DefenseWeaponOf(const cShop_Goods& goods) {
    const RewardList contents = ContentsOf(goods);
    if (goods.ShopType != eShopType::ST_DefenseShop || contents.empty()) return nullptr;
    return WeaponTable().Weapon_Attribute.FindBy(&cWeapon_Attribute::PieceItemType, contents.front().ItemType);
}

}  // namespace

void GameGoods::InitBuyCount() {
    const cShopTable& shop = ShopTable();
    for (cGoodsRecord& record : Hub.GameData.GoodsBuyRecord) {
        // The flag is copied from the table into the saved record because the daily ResetBuyCount
        // goes by the record alone. A record whose goods are no longer in the table keeps its old
        // flag.
        if (const cShop_Goods* goods = shop.Shop_Goods.Find(record.Idx)) record.IsCountReset = goods->IsLimitCountReset;
    }
    if (!RecommendedPackages().empty()) Hub.QueuePopup(eUIType::RecommendPackage);
}

std::vector<const cPackage_Attribute*> GameGoods::RecommendedPackages() {
    const cShopTable& shop = ShopTable();
    auto packages = shop.Package_Attribute.AllIf([&](const cPackage_Attribute& row) {
        const cShop_Goods& goods = shop.Shop_Goods.Get(row.GoodsIDX);
        // An order of 0 or less keeps a package out of the recommendations.
        return row.RecommendOrder > 0 && IsPurchasable(goods) && IsOffered(goods);
    });
    // Stable, so packages of equal order keep the sequence they were found in.
    std::ranges::stable_sort(packages, {}, &cPackage_Attribute::RecommendOrder);
    return packages;
}

bool GameGoods::IsPurchasable(const cShop_Goods& goods) {
    const cGoodsRecord& record = Hub.GameData.GoodsRecordOf(goods);
    return IsBelowLimit(goods, record) && record.RePurchaseTime <= LocalNow();
}

bool GameGoods::IsOffered(const cShop_Goods& goods) const {
    return Span{goods.DisplayConditionMinValue, goods.DisplayConditionMaxValue}.Holds(
        Hub.GetRecordData(goods.DisplayConditionType));
}

// ---- Paying

bool GameGoods::BuyGoods(int idx, int amount, RewardCallback callback) {
    return BuyGoods(idx, amount, {}, std::move(callback));
}

bool GameGoods::BuyGoods(int idx, int amount, const RewardList& addItemList, RewardCallback callback) {
    // Kept in a member until GoodsPayment takes it, since payment may finish long after this call.
    // It holds one callback at a time.
    BuyGoodsCallback = std::move(callback);
    const Order order{ShopTable().Shop_Goods.Get(idx), amount, addItemList};
    // The limit is tested on its own first so that the player is told the right reason: when
    // IsPurchasable then fails, only the waiting time can be the cause.
    if (!IsBelowLimit(order.Goods, Hub.GameData.GoodsRecordOf(order.Goods))) {
        if (order.Goods.GoodsType != GT_BattlePass) Hub.OpenToast("UI", LimitReachedText);
        return false;
    }
    if (!IsPurchasable(order.Goods)) {
        Hub.OpenToast("UI", NotYetText);
        return false;
    }
    // For advertisements and cash, true means that the payment was started, not that the goods
    // have arrived.
    switch (order.Goods.GoodsSaleType) {
        case eGoodsSaleType::GST_Item: return BuyGoodsByItem(order);
        case eGoodsSaleType::GST_Free: GoodsPayment(order); return true;
        case eGoodsSaleType::GST_Ads: BuyGoodsByAds(order); return true;
        case eGoodsSaleType::GST_Cash: BuyGoodsByInapp(order); return true;
        default: return false;
    }
}

bool GameGoods::BuyGoodsByItem(const Order& order) {
    if (!Hub.UseItem(order.Goods.ItemType, order.Amount * order.Goods.Price)) return false;
    GoodsPayment(order);
    return true;
}

void GameGoods::BuyGoodsByAds(const Order& order) {
    Hub.WatchAdvertisement([this, order] { GoodsPayment(order); });
}

void GameGoods::BuyGoodsByInapp(const Order& order) {
    Report("KD_TryInappPurchase");
    HubServices().Purchase(order.Goods.GoodsIDX, [this, order](int goodsIdx) {
        // An answer about other goods must not deliver this order.
        if (goodsIdx != order.Goods.GoodsIDX) return;
        GoodsPayment(order);
        Hub.ReportPart->UAT_IAPBuyCount();
    });
}

// ---- Delivering

void GameGoods::GoodsPayment(const Order& order) {
    const RewardList granted = DeliverGoods(order);
    // The member is emptied before the call, so a callback that starts another purchase can store
    // its own without losing it afterwards.
    if (const RewardCallback callback = std::exchange(BuyGoodsCallback, nullptr)) callback(granted);
    const bool screenShowsIt =
        order.Goods.GoodsType == GT_BattlePass || order.Goods.ShopType == eShopType::ST_DefenseShop;
    // What was free, or paid for by watching an advertisement, was received, not bought.
    const eGoodsSaleType sale = order.Goods.GoodsSaleType;
    const bool bought = sale != eGoodsSaleType::GST_Free && sale != eGoodsSaleType::GST_Ads;
    if (!screenShowsIt) Hub.ShowRewards(granted, bought);
    Report("KD_Item_Buy_{0:000000}", order.Goods.GoodsIDX);
}

RewardList GameGoods::DeliverGoods(const Order& order) {
    const cShop_Goods& goods = order.Goods;
    RewardList granted;
    // Units are unpacked one by one because the first may use up the bonus and each changes the
    // surplus of the next. Three units of 100 gold with the bonus open give 200 + 100 + 100 = 400.
    for (int unit = 0; unit < order.Amount; ++unit) UnpackGoods(order, granted);

    cGoodsRecord& record = Hub.GameData.GoodsRecordOf(goods);
    record.BuyCount += order.Amount;
    // While more may be bought, the goods' own delay applies; once the limit is reached, the wait
    // runs to the reset. Goods whose count is never reset stay closed after that through
    // IsBelowLimit.
    record.RePurchaseTime = IsBelowLimit(goods, record) ? LocalNow() + std::chrono::seconds(goods.RepurchaseDelaySec)
                                                        : GameTools::GetResetTime();
    Hub.ReportPart->UAT_BuyGoodsCount(goods.ShopType, goods.GoodsType, order.Amount);
    if (goods.GoodsType == GT_NoAds) Hub.GameData.isRemoveAds = true;
    if (goods.GoodsType == GT_BattlePass) Hub.QuestPart->EnableBattlePassQuest();
    // Saved after the record and the flags are set, so that they are stored together with the
    // items.
    Hub.SaveGameData();
    return granted;
}

void GameGoods::UnpackGoods(const Order& order, RewardList& granted) {
    const auto grant = [&](const cRewardData& reward) {
        // Nothing is left to grant when the whole amount is surplus, or when no mileage was
        // earned.
        if (reward.Amount <= 0) return;
        Hub.AddItem(reward);
        MergeReward(granted, reward);
    };
    // Asked once per unit, before the contents are walked, because asking spends the bonus. The
    // factor covers the extras too.
    const int factor = IsBonusGoods(order.Goods) ? FirstPurchaseFactor : 1;
    RewardList contents = ContentsOf(order.Goods);
    contents.insert(contents.end(), order.Extras.begin(), order.Extras.end());

    int mileage = 0;
    for (const cRewardData& content : contents) {
        const cItem& item = ItemTable().Item.Get(content.ItemType);
        const int amount = content.Amount * factor;
        // Doubling comes before the surplus: 10 pieces become 20, and if only 15 are useful, 15
        // are granted and 5 turn into mileage.
        const int surplus = Hub.EconomyPart->SurplusPieces(item.ItemGroupType, item.ItemType, amount);
        mileage = SaturatingAdd(mileage, SaturatingMultiply(surplus, item.MileagePoint));
        grant({item.ItemType, amount - surplus});
    }
    grant({eItemType::IT_Mileage_Point, mileage});
}

/// Asking uses the bonus up.
bool GameGoods::IsBonusGoods(const cShop_Goods& goods) {
    // The && keeps GetBonus untouched for goods that offer no bonus.
    return goods.UseFirstPurchaseBonus && !std::exchange(Hub.GameData.GoodsRecordOf(goods).GetBonus, true);
}

void GameGoods::RestoreGoods(int goodsIdx) {
    const cShop_Goods* goods = ShopTable().Shop_Goods.Find(goodsIdx);
    if (!goods || IsDeliveredForGood(*goods, Hub.GameData.GoodsRecordOf(*goods))) {
        return Hub.OpenToast("UI", NothingToRestoreText);
    }
    // One unit without extras. DeliverGoods raises BuyCount, so restoring a non-consumable a
    // second time ends in the message above.
    const RewardList granted = DeliverGoods({*goods});
    // After a purchase, the screen that made it sees to these two.
    if (const cWeapon_Attribute* weapon = DefenseWeaponOf(*goods)) Hub.AddWeapon(weapon->WeaponType);
    Hub.EnablePackageQuest();
    Hub.ShowRewards(granted, true);
}

// Delivers nothing itself; the callback is handed a goods index, which is what the other overload
// takes.
void GameGoods::RestoreGoods(std::function<void(int)> callback) {
    HubServices().RestorePurchase(std::move(callback));
}

// ---- GameManager's names for them

bool GameManager::BuyGoods(int idx, int amount, RewardCallback callback) {
    return GoodsPart->BuyGoods(idx, amount, std::move(callback));
}

bool GameManager::BuyGoods(int idx, int amount, const RewardList& addItemList, RewardCallback callback) {
    return GoodsPart->BuyGoods(idx, amount, addItemList, std::move(callback));
}

void GameManager::RestoreGoods(int goodsIdx) {
    GoodsPart->RestoreGoods(goodsIdx);
}

void GameManager::RestoreGoods(std::function<void(int goodsIdx)> callback) {
    GoodsPart->RestoreGoods(std::move(callback));
}

bool GameManager::IsPurchasable(const cShop_Goods& goods) {
    return GoodsPart->IsPurchasable(goods);
}

bool GameManager::IsOffered(const cShop_Goods& goods) const {
    return GoodsPart->IsOffered(goods);
}

std::vector<const cPackage_Attribute*> GameManager::RecommendedPackages() {
    return GoodsPart->RecommendedPackages();
}

GameGoods& Goods() {
    return *GameManager::instance().GoodsPart;
}
