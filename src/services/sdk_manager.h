#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/mono_singleton.h"
#include "game/service_links.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/cloud.h"
#include "platform/store.h"

class cGameData;

/// The game's one way to the outside services. Its sources are in services/, one for each heading below.
///
/// Answers come on later frames, and each kind of request has one callback, which the next request replaces. Wrap a
/// callback that uses a component in that component's Bound().
class SDKManager : public MonoSingleton<SDKManager>, platform::StoreListener, platform::ConversionListener {
public:
    using Action = std::function<void()>;
    using BoolCallback = std::function<void(bool)>;
    using GoodsCallback = std::function<void(int goodsIdx)>;

    // ---- Start-up and analytics

    /// Starts every service, once. The callback is told whether the game needs an update.
    void Init(BoolCallback versionCallback);
    void SendAnalytics(const std::string& name);

    // ---- Advertisements

    /// Either the error callback runs, or the close callback does; the reward callback runs, before or after that, if
    /// the advertisement was watched to its end. Input is locked meanwhile.
    void ShowRewardAds(Action rewardCallback, Action errorCallback, Action closeCallback = {});
    /// `onClose` runs once, when the advertisement is over or turns out not to be shown.
    void ShowInterstitialAds(Action onClose);
    bool isRemoveAds() const;

    // ---- Purchases

    /// The callback runs only if the purchase completes.
    void Purchase(int idx, GoodsCallback callback);
    /// Hands over a purchase that the store delivered outside Purchase, or -1.
    void RestorePurchase(GoodsCallback callback);
    /// The store's price text, or the table's until the store has one.
    std::string GetProductPirce(int idx) const;

    // ---- Notifications and push messages

    static constexpr const char* DefaultChannel = ServiceLinks::DefaultChannel;

    void RegNoti(const std::string& title, const std::string& text, DateTime time, const std::string& channel);
    void UnregAllNoti();
    void SubscribePush();
    void UnsubscribePush();

    // ---- Cloud saves, accounts and the review

    void CloudLogin(platform::SignInInteractivity type, std::function<void(platform::SignInStatus)> callback = {});
    /// These two tell the player of every failure themselves. The save callback comes only if a write was tried, and
    /// the load callback only with a readable game, whose derived values are then computed already.
    void CloudSave(BoolCallback callback);
    void CloudLoad(std::function<void(const cGameData&)> callback);
    void DeleteGameData(const std::string& filename);
    static const platform::UserProfile* FindUser(const std::vector<platform::UserProfile>& users,
                                                 const std::string& userid);
    void InitAuth();
    void GuestLogin();
    void OpenReview();

    // ---- The offerwall

    /// The callback runs whenever a positive balance has been stored in GameManager::OfferwallReward.
    void GetOfferwallReward(Action callback);
    void ExchangeOfferwallReward(int amount, BoolCallback callback);
    void ShowOfferwall();
    /// A test award, in QA mode only.
    void AddOfferwallReward();

private:
    void Update() override;
    /// Queued actions run in order, one a frame.
    void Enqueue(Action action) { MainthreadCallback.push_back(std::move(action)); }

    // Start-up and analytics
    void InitAnalytics();
    void InitRemoteConfig();
    void FetchRemoteConfig();
    BoolCallback VersionCheckStep(const char* failureLog, Action next);
    void CompareVersions();
    void AnswerVersion(bool needsUpdate);
    void SendAttribution(const platform::Product& product);
    void OnAdRevenuePaidEvent(const platform::AdImpression& impression);
    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    // Advertisements
    void InitAds();
    void InitInterstitialAds();
    void InitRewardedAds();
    void LoadRewardedAd();
    void LoadInterstitial();
    void PresentRewardedAd();
    void PresentInterstitial();
    void FailRewardedRequest();
    void EndInterstitialRequest();
    void RetryLoad(int& attempt, engine::RoutineHandle& retry, const char* kind, const std::string& code, Action load);

    // Purchases
    void InitInAppPurchase(Action callback = {}, Action errorCB = {});
    void WhenStoreIsReady(Action action);
    void OnInitializeFailed(const std::string& reason) override;
    platform::PurchaseProcessing ProcessPurchase(const platform::Product& product) override;
    void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;
    void OnInitialized(const std::vector<platform::Product>& products) override;
    platform::PurchaseProcessing KeepForRestore(int goodsIdx);

    // Notifications, cloud and offerwall
    void InitNoti();
    void InitPush();
    void InitCloud();
    /// Signs in if need be and opens the saved game's snapshot, with input locked.
    void OpenSnapshot(int failureText, Action opened);
    void OnSavedGameWritten(bool written);
    void OnSavedGameDataRead(const std::optional<std::string>& content);
    void AuthStateChanged();
    void InitOfferwall();
    void RequestOfferwallBalance();

    bool isInit = false;
    BoolCallback VersionCB;
    std::deque<Action> MainthreadCallback;

    int interstitialRetryAttempt = 0;  ///< Load failures in a row.
    int rewardedRetryAttempt = 0;
    engine::RoutineHandle InterstitialRetry;
    engine::RoutineHandle RewardedRetry;
    bool isLoadForShowReward = false;  ///< A request waits for an advertisement to load.
    bool isLoadForShowInterstitial = false;
    Action RewardAdsCB;  ///< Outlives the close, since the reward may be reported after it.
    Action ErrorAdsCB;
    Action CloseAdsCB;
    Action CloseInterstitialCB;

    bool isStoreReady = false;
    bool isPurchaseProcess = false;
    int PurchaseIdx = 0;  ///< The goods that Purchase has asked the store for.
    std::vector<platform::Product> ProductList;
    Action InitPurchaseCB;
    Action InitErrorCB;
    GoodsCallback PurchaseCB;

    BoolCallback CloudSaveCallback;
    std::function<void(const cGameData&)> CloudLoadCallback;
    std::optional<platform::UserProfile> account_user;
    Action OnGetOfferwallReward;
};
