/*
 * Starts the outside services, checks whether the game is up to date and reports events, purchases
 * and advertisement revenue. Hub code reaches it through the links filled during static
 * initialization. Init sets the services going; the version check then runs as a chain of
 * asynchronous steps, from the analytics dependencies through remote configuration to
 * CompareVersions. Success leads to the next step and failure straight to AnswerVersion(false),
 * which uses up VersionCB.
 */
#include "services/sdk_manager.h"

#include "data/game_const.h"
#include "engine/core/strings.h"
#include "foundation/app_data.h"
#include "foundation/app_settings.h"
#include "foundation/build_switches.h"
#include "foundation/debug.h"
#include "game/economy.h"
#include "game/service_links.h"
#include "platform/services.h"

using platform::Services;

REGISTER_COMPONENT(SDKManager)

namespace {

constexpr int FetchTimeoutMs = 5000;

bool IsQAMode() {
    return Switches().isQAMode;
}

SDKManager& Manager() {
    return SDKManager::instance();
}

/// What the hub asks of the services.
const bool Answered = [] {
    // Filling the links needs no manager yet, because each lambda looks it up when it is called.
    // The returned bool only serves to make this initializer run.
    ServiceLinks& links = HubServices();
    links.Start.Fill([](SDKManager::BoolCallback callback) { Manager().Init(std::move(callback)); });
    links.Analytics.Fill([](const std::string& name) { Manager().SendAnalytics(name); });
    links.RewardAds.Fill([](SDKManager::Action reward, SDKManager::Action error, SDKManager::Action close) {
        Manager().ShowRewardAds(std::move(reward), std::move(error), std::move(close));
    });
    links.Purchase.Fill(
        [](int goodsIdx, SDKManager::GoodsCallback callback) { Manager().Purchase(goodsIdx, std::move(callback)); });
    links.RestorePurchase.Fill(
        [](SDKManager::GoodsCallback callback) { Manager().RestorePurchase(std::move(callback)); });
    links.Notify.Fill([](const std::string& title, const std::string& text, DateTime time, const std::string& channel) {
        Manager().RegNoti(title, text, time, channel);
    });
    links.ForgetNotifications.Fill([] { Manager().UnregAllNoti(); });
    links.TestOfferwall.Fill([] { Manager().AddOfferwallReward(); });
    return true;
}();

}  // namespace

void SDKManager::Init(BoolCallback versionCallback) {
    // Stored before the isInit check, because AnswerVersion takes the callback from here. A second
    // call is thus answered false at once and starts nothing; a check still under way then finds
    // VersionCB empty.
    VersionCB = std::move(versionCallback);
    if (std::exchange(isInit, true)) return AnswerVersion(false);

    const auto& settings = AppSettings::Get().Services;
    InitNoti();
    InitInAppPurchase();
    InitAnalytics();
    InitAds();
    InitOfferwall();
    Services::Get().Attribution->Start(settings.AttributionKey, settings.PackageId, *this);
    InitCloud();
}

void SDKManager::Update() {
    if (MainthreadCallback.empty()) return;
    // The action leaves the queue before it runs, so it can enqueue others, which wait for later
    // frames.
    const Action action = std::move(MainthreadCallback.front());
    MainthreadCallback.pop_front();
    action();
}

// ---- The version check

void SDKManager::InitAnalytics() {
    // Push messages and remote configuration start only once this check succeeds; on failure
    // neither does.
    Services::Get().Analytics->CheckDependencies(VersionCheckStep("The analytics dependencies are unavailable", [this] {
        InitPush();
        InitRemoteConfig();
    }));
}

void SDKManager::InitRemoteConfig() {
    if (IsQAMode()) return AnswerVersion(false);
    // The running version goes in under the key that CompareVersions reads. If Value() falls back
    // on it, both sides are equal and no update is asked for.
    Services::Get().RemoteConfig->Configure(
        FetchTimeoutMs, {{GameConst::GameVersion, AppData::GameVersion}},
        VersionCheckStep("InitRemoteConfig false", [this] { FetchRemoteConfig(); }));
}

void SDKManager::FetchRemoteConfig() {
    Services::Get().RemoteConfig->Fetch(VersionCheckStep("FetchAsync false", [this] {
        // Nested in the fetch's answer, so that the comparison does not read the value before it
        // is activated.
        Services::Get().RemoteConfig->Activate(VersionCheckStep("ActivateAsync false", [this] { CompareVersions(); }));
    }));
}

/// A step that fails ends the check: a player who cannot be told of an update may go on.
SDKManager::BoolCallback SDKManager::VersionCheckStep(const char* failureLog, Action next) {
    // The answer may come after the caller has returned, so the captures are copies. Of the text
    // only the pointer is copied, so pass a string literal.
    return [this, failureLog, next](bool succeeded) {
        if (succeeded) return next();
        Debug::Log(failureLog);
        AnswerVersion(false);
    };
}

void SDKManager::CompareVersions() {
    const std::string published = Services::Get().RemoteConfig->Value(GameConst::GameVersion);
    // Equality decides, not order: with 1.4.0 running, a published "1.4.0 " counts as current,
    // while 1.3.9 and 1.5.0 both ask for an update.
    const bool differs = engine::Trim(published) != engine::Trim(AppData::GameVersion);
    Debug::Log((differs ? "Update Version " : "Current Version ") + published);
    AnswerVersion(differs);
}

void SDKManager::AnswerVersion(bool needsUpdate) {
    // VersionCB is emptied before the call, so a callback runs at most once and may itself call
    // Init.
    if (const BoolCallback callback = std::exchange(VersionCB, nullptr)) callback(needsUpdate);
}

// ---- Analytics and attribution

void SDKManager::SendAnalytics(const std::string& name) {
    if (!IsQAMode()) Services::Get().Analytics->LogEvent(name, {});
}

void SDKManager::OnAdRevenuePaidEvent(const platform::AdImpression& impression) {
    // The currency is fixed here, so impression.Revenue has to be in US dollars.
    Services::Get().Analytics->LogEvent("ad_impression", {{"ad_platform", AppSettings::Get().Services.AdPlatform},
                                                          {"ad_source", impression.Network},
                                                          {"ad_unit_name", impression.UnitId},
                                                          {"ad_format", impression.Format},
                                                          {"value", impression.Revenue},
                                                          {"currency", "USD"}});
}

void SDKManager::SendAttribution(const platform::Product& product) {
    if (IsQAMode()) return;
    platform::Attribution& attribution = *Services::Get().Attribution;
    // The currency is set before the event that carries the price. The quantity is fixed at 1, so
    // one call stands for one purchased product.
    attribution.SetCurrencyCode(product.CurrencyCode);
    attribution.SendEvent("af_purchase", {{"af_currency", product.CurrencyCode},
                                          {"af_revenue", product.Price},
                                          {"af_quantity", "1"},
                                          {"af_content_type", product.Definition.Id}});
}

// Init registers this object as the attribution listener. These four answers are only logged and
// change no state.
void SDKManager::onConversionDataSuccess(const std::string& data) {
    Debug::Log("onConversionDataSuccess " + data);
}

void SDKManager::onConversionDataFail(const std::string& error) {
    Debug::Log("onConversionDataFail " + error);
}

void SDKManager::onAppOpenAttribution(const std::string& data) {
    Debug::Log("onAppOpenAttribution " + data);
}

void SDKManager::onAppOpenAttributionFailure(const std::string& error) {
    Debug::Log("onAppOpenAttributionFailure " + error);
}
