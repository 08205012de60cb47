#include "foundation/game_tools.h"
#include "game/game_manager.h"
#include "platform/services.h"
#include "services/sdk_manager.h"

using platform::AdKind;

namespace {

constexpr int MaxRetryDoublings = 6;

platform::Ads& Mediation() {
    return *platform::Services::Get().Ads;
}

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
    return GameManager::instance().GameData.isRemoveAds;
}

/// Waits 2, 4, 8 ... 64 seconds. A retry only preloads: the request that failed is over.
void SDKManager::RetryLoad(AdState& state, const char* kind, const std::string& code, Action load) {
    const int delay = 1 << std::min(MaxRetryDoublings, ++state.RetryAttempt);
    Debug::LogFormat("{0} failed to load with error code: {1}\nRetrying in {2}s...", kind, code, delay);
    state.Retry.Stop();
    state.Retry = After(static_cast<float>(delay), std::move(load));
}

// ---- Rewarded

void SDKManager::InitRewardedAds() {
    platform::AdEvents events;
    events.Loaded = [this] {
        Debug::Log("Rewarded ad loaded");
        Rewarded.RetryAttempt = 0;
        if (Rewarded.Request == AdRequest::Loading) PresentRewardedAd();
    };
    events.LoadFailed = [this](const std::string& code) {
        RetryLoad(Rewarded, "Rewarded ad", code, [this] { LoadRewardedAd(); });
        if (Rewarded.Request == AdRequest::Loading) FailRewardedRequest();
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
        Enqueue([this] {
            Rewarded.Request = AdRequest::None;
            ErrorAdsCB = nullptr;
            GameManager::instance().SetBlock(false);
            LoadRewardedAd();
            RunOnce(CloseAdsCB);
        });
    };
    events.RewardReceived = [this] {
        Debug::Log("Rewarded ad received reward");
        Enqueue([reward = std::exchange(RewardAdsCB, nullptr)] {
            GameManager::instance().UAT_ViewAdsCount();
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
    GameManager::instance().SetBlock(true);
    PresentRewardedAd();
}

void SDKManager::PresentRewardedAd() {
    if (Mediation().IsReady(AdKind::Rewarded)) {
        Rewarded.Request = AdRequest::Showing;
        Mediation().Show(AdKind::Rewarded);
    } else {
        Rewarded.Request = AdRequest::Loading;
        LoadRewardedAd();
    }
}

void SDKManager::FailRewardedRequest() {
    if (std::exchange(Rewarded.Request, AdRequest::None) == AdRequest::None) return;
    RewardAdsCB = CloseAdsCB = nullptr;
    Enqueue([error = std::exchange(ErrorAdsCB, nullptr)] {
        GameManager::instance().SetBlock(false);
        if (error) error();
    });
}

// ---- Interstitial

void SDKManager::InitInterstitialAds() {
    platform::AdEvents events;
    events.Loaded = [this] {
        Debug::Log("Interstitial loaded");
        Interstitial.RetryAttempt = 0;
        if (Interstitial.Request == AdRequest::Loading) PresentInterstitial();
    };
    events.LoadFailed = [this](const std::string& code) {
        RetryLoad(Interstitial, "Interstitial", code, [this] { LoadInterstitial(); });
        if (Interstitial.Request == AdRequest::Loading) EndInterstitialRequest();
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
    if (isRemoveAds() || !GameTools::CheckNetworkReachability(false)) return RunOnce(onClose);
    Debug::Log("ShowInterstitialAds");
    CloseInterstitialCB = std::move(onClose);
    PresentInterstitial();
}

void SDKManager::PresentInterstitial() {
    if (Mediation().IsReady(AdKind::Interstitial)) {
        Interstitial.Request = AdRequest::Showing;
        GameManager::instance().SetBlackScreen(true);
        Mediation().Show(AdKind::Interstitial);
    } else {
        Interstitial.Request = AdRequest::Loading;
        LoadInterstitial();
    }
}

void SDKManager::EndInterstitialRequest() {
    if (std::exchange(Interstitial.Request, AdRequest::None) == AdRequest::Showing) {
        GameManager::instance().SetBlackScreen(false);
    }
    RunOnce(CloseInterstitialCB);
}
