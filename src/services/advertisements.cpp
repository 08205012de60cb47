/*
 * Runs two kinds of advertisement on one pattern: load ahead, show on request, load the next when
 * the ad is over. Each kind keeps a retry counter, the caller's callbacks and a flag for a request
 * that waits for its load; the handlers registered in the Init methods move that request on or end
 * it. A rewarded request holds the input block from ShowRewardAds until it closes or fails, while
 * an interstitial raises the black screen just before it is shown.
 */
#include "foundation/app_settings.h"
#include "foundation/debug.h"
#include "foundation/game_tools.h"
#include "game/covers.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "platform/services.h"
#include "services/sdk_manager.h"

using platform::AdKind;

namespace {

constexpr int MaxRetryDoublings = 6;

platform::Ads& Mediation() {
    return *platform::Services::Get().Ads;
}

// Empties the slot before the call, so an action that starts a new request and fills the slot
// again does not lose what it has just stored.
void RunOnce(SDKManager::Action& slot) {
    if (const SDKManager::Action action = std::exchange(slot, nullptr)) action();
}

}  // namespace

void SDKManager::InitAds() {
    Mediation().Initialize(AppSettings::Get().Services.AdSdkKey, [this] {
        Debug::Log("Advertisements initialized");
        InitInterstitialAds();
        InitRewardedAds();
    });
}

bool SDKManager::isRemoveAds() const {
    return Saving().GameData.isRemoveAds;
}

/// Waits 2, 4, 8 ... 64 seconds. A retry only preloads: the request that failed is over, and was told so.
void SDKManager::RetryLoad(int& attempt, engine::RoutineHandle& retry, const char* kind, const std::string& code,
                           Action load) {
    // The counter is raised first: the first failure gives 1 << 1 = 2 seconds, the sixth 64, and
    // later ones stay at 64 until a load succeeds and resets it.
    const int delay = 1 << std::min(MaxRetryDoublings, ++attempt);
    Debug::LogFormat("{0} failed to load with error code: {1}\nRetrying in {2}s...", kind, code, delay);
    // One retry per kind may be pending, so a failure during the wait restarts it rather than
    // adding a second load.
    retry.Stop();
    retry = After(static_cast<float>(delay), std::move(load));
}

// ---- Rewarded

void SDKManager::InitRewardedAds() {
    platform::AdEvents events;
    events.Loaded = [this] {
        Debug::Log("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
        if (std::exchange(isLoadForShowReward, false)) PresentRewardedAd();
    };
    events.LoadFailed = [this](const std::string& code) {
        RetryLoad(rewardedRetryAttempt, RewardedRetry, "Rewarded ad", code, [this] { LoadRewardedAd(); });
        // The retry is already set by now. A failed preload that nobody was waiting for ends here,
        // without touching the block or the callbacks.
        if (!std::exchange(isLoadForShowReward, false)) return;
        Debug::Log("HandleRewardedAdFailedToLoad CB");
        FailRewardedRequest();
    };
    events.DisplayFailed = [this](const std::string& code) {
        Debug::Log("Rewarded ad failed to display with error code: " + code);
        FailRewardedRequest();
        LoadRewardedAd();
    };
    events.Displayed = [] { Debug::Log("Rewarded ad displayed"); };
    events.Clicked = [] { Debug::Log("Rewarded ad clicked"); };
    events.Closed = [this] {
        Debug::Log("Rewarded ad dismissed");
        // The close action first, still behind the block, so that nothing is tapped between the two; then the next.
        Enqueue([this] {
            ErrorAdsCB = nullptr;
            RunOnce(CloseAdsCB);
            Covers().SetBlock(false);
            LoadRewardedAd();
        });
    };
    events.RewardReceived = [this] {
        Debug::Log("Rewarded ad received reward");
        // The reward is taken out when the event comes, not when the queue runs, so a repeated
        // event finds nothing to pay twice. Closing leaves RewardAdsCB alone, so a reward that
        // follows the close is still paid.
        Enqueue([reward = std::exchange(RewardAdsCB, nullptr)] {
            Reports().UAT_ViewAdsCount();
            if (reward) reward();
        });
    };
    events.RevenuePaid = [this](const platform::AdImpression& impression) { OnAdRevenuePaidEvent(impression); };
    Mediation().Register(AdKind::Rewarded, AppSettings::Get().Services.RewardedAdUnitId, events);
    LoadRewardedAd();
}

void SDKManager::LoadRewardedAd() {
    Mediation().Load(AdKind::Rewarded);
}

void SDKManager::ShowRewardAds(Action rewardCallback, Action errorCallback, Action closeCallback) {
    if (!GameTools::CheckNetworkReachability(false)) return RunOnce(errorCallback);
    RewardAdsCB = std::move(rewardCallback);
    ErrorAdsCB = std::move(errorCallback);
    CloseAdsCB = std::move(closeCallback);
    Covers().SetBlock(true);
    PresentRewardedAd();
}

void SDKManager::PresentRewardedAd() {
    // With no ad ready, the flag marks the request as waiting and the Loaded handler comes back
    // here. It is set before the load starts, so that even an immediate answer finds it.
    isLoadForShowReward = !Mediation().IsReady(AdKind::Rewarded);
    if (isLoadForShowReward) return LoadRewardedAd();
    Mediation().Show(AdKind::Rewarded);
}

/// Nothing of the request is left to run later.
void SDKManager::FailRewardedRequest() {
    RewardAdsCB = CloseAdsCB = nullptr;
    // The error action leaves its slot now, so a request made before the queue runs keeps its own.
    // The block is lowered first, which lets the action raise it again.
    Enqueue([error = std::exchange(ErrorAdsCB, nullptr)] {
        Covers().SetBlock(false);
        if (error) error();
    });
}

// ---- Interstitial

void SDKManager::InitInterstitialAds() {
    platform::AdEvents events;
    events.Loaded = [this] {
        Debug::Log("Interstitial loaded");
        interstitialRetryAttempt = 0;
        if (std::exchange(isLoadForShowInterstitial, false)) PresentInterstitial();
    };
    events.LoadFailed = [this](const std::string& code) {
        RetryLoad(interstitialRetryAttempt, InterstitialRetry, "Interstitial", code, [this] { LoadInterstitial(); });
        // There is no black screen to lower: PresentInterstitial raises it only for an ad that is
        // ready. The caller goes on without one.
        if (std::exchange(isLoadForShowInterstitial, false)) RunOnce(CloseInterstitialCB);
    };
    events.DisplayFailed = [this](const std::string& code) {
        Debug::Log("Interstitial failed to display with error code: " + code);
        EndInterstitialRequest();
        LoadInterstitial();
    };
    events.Closed = [this] {
        Debug::Log("Interstitial dismissed");
        Enqueue([this] {
            EndInterstitialRequest();
            LoadInterstitial();
        });
    };
    events.RevenuePaid = [this](const platform::AdImpression& impression) { OnAdRevenuePaidEvent(impression); };
    Mediation().Register(AdKind::Interstitial, AppSettings::Get().Services.InterstitialAdUnitId, events);
    LoadInterstitial();
}

void SDKManager::LoadInterstitial() {
    Mediation().Load(AdKind::Interstitial);
}

void SDKManager::ShowInterstitialAds(Action onClose) {
    // Removed ads or a missing network count as an ad already closed: the callback runs at once.
    // Rewarded ads do not look at isRemoveAds.
    if (isRemoveAds() || !GameTools::CheckNetworkReachability(false)) return RunOnce(onClose);
    Debug::Log("ShowInterstitialAds");
    CloseInterstitialCB = std::move(onClose);
    PresentInterstitial();
}

void SDKManager::PresentInterstitial() {
    isLoadForShowInterstitial = !Mediation().IsReady(AdKind::Interstitial);
    if (isLoadForShowInterstitial) return LoadInterstitial();
    Covers().SetBlackScreen(true);
    Mediation().Show(AdKind::Interstitial);
}

/// After the one on show.
void SDKManager::EndInterstitialRequest() {
    Covers().SetBlackScreen(false);
    RunOnce(CloseInterstitialCB);
}
