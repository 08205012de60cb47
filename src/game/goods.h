#pragma once

#include <functional>
#include <vector>

#include "foundation/date_time.h"

namespace nDataTables {
struct cPackage_Attribute;
struct cRewardData;
struct cShop_Goods;
}  // namespace nDataTables

class GameManager;

using RewardList = std::vector<nDataTables::cRewardData>;  ///< As data/reward_data.h has it.

/// GameManager's part for the goods of the shops: what may be bought and when, the payment in items, advertisements or
/// money, and the delivery of what was paid for. GameManager has these names too, and hands them on to this.
class GameGoods {
public:
    using RewardCallback = std::function<void(const RewardList&)>;

    explicit GameGoods(GameManager& hub) : Hub(hub) {}

    /// True when a payment was made or started. The callback runs once the goods are delivered, and only then.
    bool BuyGoods(int idx, RewardCallback callback = {}) { return BuyGoods(idx, 1, std::move(callback)); }
    bool BuyGoods(int idx, int amount, RewardCallback callback);
    /// `addItemList` is granted with every unit.
    bool BuyGoods(int idx, int amount, const RewardList& addItemList, RewardCallback callback);
    /// Delivers goods that were paid for at the store outside a purchase.
    void RestoreGoods(int goodsIdx);
    /// Asks the store for such goods; the index is -1 when there are none.
    void RestoreGoods(std::function<void(int goodsIdx)> callback);
    /// Below its limit, and not waiting for its next purchase.
    bool IsPurchasable(const nDataTables::cShop_Goods& goods);
    /// The counter that the goods depend on lies in their range.
    bool IsOffered(const nDataTables::cShop_Goods& goods) const;
    /// Those that can be bought now, in the order in which they are recommended.
    std::vector<const nDataTables::cPackage_Attribute*> RecommendedPackages();
    /// Tells the loaded game's records which goods reset their count, and queues the recommended packages.
    void InitBuyCount();

    /// The recommended packages already shown, so that the popup shows the next one, and when it may open by itself
    /// again.
    std::vector<int> RecommendPackageDisplayList;
    DateTime RecommendPackageTime = NeverSet;

private:
    struct Order;

    bool BuyGoodsByItem(const Order& order);
    void BuyGoodsByAds(const Order& order);
    void BuyGoodsByInapp(const Order& order);
    void GoodsPayment(const Order& order);
    RewardList DeliverGoods(const Order& order);
    void UnpackGoods(const Order& order, RewardList& granted);
    bool IsBonusGoods(const nDataTables::cShop_Goods& goods);

    GameManager& Hub;
    RewardCallback BuyGoodsCallback;
};

/// The running game's.
GameGoods& Goods();
