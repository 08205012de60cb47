/*
 * Sells goods through the store, whose events come back to this class. Purchase records what was
 * asked for, and ProcessPurchase hands a matching delivery to the caller; other known products go
 * to KeepForRestore, into the single RestoreIdx slot of the saved game, for RestorePurchase to
 * hand out. Complete lets the store forget a delivery and Pending makes it keep it, so Complete is
 * returned only after a save. A product's id is its goods index as text.
 */
#include "data/game_const.h"
#include "data/tables/item.h"
#include "data/tables/shop.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/debug.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "platform/services.h"
#include "services/sdk_manager.h"

using platform::PurchaseProcessing;

namespace {

platform::Store& Store() {
    return *platform::Services::Get().Store;
}

/// The goods row of a product, looked up each time its texts are shown.
const cShop_Goods& Goods(int idx) {
    return ShopTable().Shop_Goods.Get(idx);
}

/// What one unit of the goods holds: "x500" for one kind of item, else each item by name.
std::string ContentsOf(const cShop_Goods& goods) {
    const cItemTable& items = ItemTable();
    const auto held = items.GoodsItemMapping.All(goods.GoodsType);
    // Several kinds, say 500 of A and 20 of B, give "A x500, B x20"; goods without a mapping give
    // an empty text.
    if (held.size() == 1) return engine::Format("x{0}", held.front()->Amount);
    std::string contents;
    for (const cGoodsItemMapping* item : held) {
        if (!contents.empty()) contents += ", ";
        contents += engine::Format("{0} x{1}", Localize::Format("Goods", items.Item.Get(item->ItemType).ItemName),
                                   item->Amount);
    }
    return contents;
}

std::vector<platform::ProductDefinition> Products() {
    const cShopTable& shop = ShopTable();
    std::vector<platform::ProductDefinition> products;
    for (const cIAP_List& row : shop.IAP_List) {
        const cShop_Goods& goods = Goods(row.GoodsIDX);
        const cItem* shown = ItemTable().GetGoodsRepItem(goods);
        // Title and Description capture the index and look their text up at each call. The icon is
        // the goods' own image, else that of the item standing for them, else empty.
        products.push_back({.Id = std::to_string(row.GoodsIDX),
                            .NonConsumable = row.IsNonConsumable,
                            .MainStoreId = row.MainstorePID,
                            .AppStoreId = row.AppstorePID,
                            .Title = [idx = row.GoodsIDX] { return Localize::Format("Goods", Goods(idx).GoodsName); },
                            .ListPrice = row.BasicPrice,
                            .Description = [idx = row.GoodsIDX] { return ContentsOf(Goods(idx)); },
                            .Icon = !goods.GoodsImg.empty() ? goods.GoodsImg : shown ? shown->ItemImg : ""});
    }
    return products;
}

}  // namespace

void SDKManager::InitInAppPurchase(Action callback, Action errorCB) {
    InitPurchaseCB = std::move(callback);
    InitErrorCB = std::move(errorCB);
    Store().Initialize(Products(), *this);
}

void SDKManager::OnInitialized(const std::vector<platform::Product>& products) {
    Debug::Log("IAP OnInitialized");
    isStoreReady = true;
    ProductList = products;
    // Sent after the list is stored, so that a listener which calls GetProductPirce in answer gets
    // the store's prices.
    GameManager::instance().Broadcast(GameConst::OnChangeCashPrice);
    InitErrorCB = nullptr;
    // One of the two callbacks runs and the other is dropped. The slot is emptied before the call,
    // so a callback that initialises again keeps what it stores.
    if (const Action callback = std::exchange(InitPurchaseCB, nullptr)) callback();
}

void SDKManager::OnInitializeFailed(const std::string& reason) {
    Debug::Log("IAP OnInitializeFailed : " + reason);
    InitPurchaseCB = nullptr;
    if (const Action callback = std::exchange(InitErrorCB, nullptr)) callback();
}

/// Locks input. If the store cannot be reached, the lock is lowered again and `action` never runs.
void SDKManager::WhenStoreIsReady(Action action) {
    if (!GameTools::CheckNetworkReachability(true)) return;
    GameManager::instance().SetBlock(true);
    // An action that runs takes over the block: Purchase leaves it up until the store answers,
    // RestorePurchase lowers it at once.
    if (isStoreReady) return action();
    InitInAppPurchase(std::move(action), [] { GameManager::instance().SetBlock(false); });
}

void SDKManager::Purchase(int idx, GoodsCallback callback) {
    WhenStoreIsReady([this, idx, callback] {
        PurchaseCB = callback;
        isPurchaseProcess = true;
        PurchaseIdx = idx;
        Store().Purchase(std::to_string(idx));
    });
}

PurchaseProcessing SDKManager::ProcessPurchase(const platform::Product& product) {
    const std::optional<int> goodsIdx = engine::ParseNumber<int>(product.Definition.Id);
    if (!goodsIdx || !ShopTable().IAP_List.Find(*goodsIdx)) {
        engine::LogWarning("the store delivered the unknown product {:?}", product.Definition.Id);
        return PurchaseProcessing::Pending;  // A later version of the game may know it.
    }
    // Sorts out deliveries that nobody is waiting for: with 12 asked for and 7 delivered, 7 is
    // kept for a restore and the request for 12 stays open.
    if (!isPurchaseProcess || goodsIdx != PurchaseIdx) return KeepForRestore(*goodsIdx);

    GameManager& hub = GameManager::instance();
    // The request is closed before its callback runs, so a callback that starts another purchase
    // does not have it undone below.
    isPurchaseProcess = false;
    hub.SetBlock(false);
    if (const GoodsCallback callback = std::exchange(PurchaseCB, nullptr)) {
        engine::Guarded(this, [&] { callback(*goodsIdx); });
    }
    hub.SaveGameDataImmeadiate();  // The store forgets the purchase as soon as this returns.
    SendAttribution(product);
    return PurchaseProcessing::Complete;
}

/// The saved game has room for one such purchase; the store keeps the others until that one has been restored.
PurchaseProcessing SDKManager::KeepForRestore(int goodsIdx) {
    GameManager& hub = GameManager::instance();
    if (hub.GameData.RestoreIdx != cGameData::NoRestore) return PurchaseProcessing::Pending;
    Debug::LogFormat("RestoreIdx {0}", goodsIdx);
    hub.GameData.RestoreIdx = goodsIdx;
    hub.SaveGameDataImmeadiate();
    return PurchaseProcessing::Complete;
}

void SDKManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
    Debug::LogFormat("The purchase of {0} failed: {1}", productId, reason);
    isPurchaseProcess = false;
    // The callback is dropped without being run, so the caller hears nothing through it of a
    // purchase that failed.
    PurchaseCB = nullptr;
    GameManager::instance().SetBlock(false);
}

void SDKManager::RestorePurchase(GoodsCallback callback) {
    WhenStoreIsReady([callback] {
        GameManager& hub = GameManager::instance();
        hub.SetBlock(false);
        // Runs even when there is nothing to restore, and then gets NoRestore, which it has to
        // handle. The slot is emptied only afterwards, so the index is not given up before it has
        // been handed over.
        callback(hub.GameData.RestoreIdx);
        hub.GameData.RestoreIdx = cGameData::NoRestore;
        hub.SaveGameData();
        // Comes last because the slot must be free: with 7 in it and 9 pending, handing out 7 lets
        // a redelivered 9 move in, ready for the next RestorePurchase.
        Store().RedeliverPending();
    });
}

std::string SDKManager::GetProductPirce(int idx) const {
    const std::string id = std::to_string(idx);
    for (const platform::Product& product : ProductList) {
        // Until the store is ready the list is empty, and a product may come without a price text;
        // in both cases the table's BasicPrice is shown.
        if (product.Definition.Id == id && !product.PriceText.empty()) return product.PriceText;
    }
    return ShopTable().IAP_List.Get(idx).BasicPrice;
}
