#pragma once

#include <functional>
#include <string>

#include "foundation/date_time.h"
#include "foundation/link.h"

/// What the hub asks of the outside services, which sit in the layer above it and answer these when the program
/// starts. Each request means what the services manager's method of the same purpose does.
struct ServiceLinks {
    using Action = std::function<void()>;
    using GoodsCallback = std::function<void(int goodsIdx)>;

    static constexpr const char* DefaultChannel = "Defalut";

    /// Starts every service; the callback is told whether the game needs an update.
    Link<void(std::function<void(bool needsUpdate)> versionCallback)> Start;
    Link<void(const std::string& name)> Analytics;
    Link<void(Action rewardCallback, Action errorCallback, Action closeCallback)> RewardAds;
    Link<void(int goodsIdx, GoodsCallback callback)> Purchase;
    Link<void(GoodsCallback callback)> RestorePurchase;
    Link<void(const std::string& title, const std::string& text, DateTime time, const std::string& channel)> Notify;
    Link<void()> ForgetNotifications;
    /// A test award of the offerwall, in QA mode.
    Link<void()> TestOfferwall;
};

ServiceLinks& HubServices();
