/*
 * Connects to the offerwall, shows it and turns its currency balance into a gold reward. The
 * balance is asked for on demand and again after the wall closes; a positive one goes into
 * Economy().OfferwallReward and is announced through the callback kept by GetOfferwallReward.
 * Spending it is a separate step, ExchangeOfferwallReward, so asking for the balance does not use
 * it up.
 */
#include "data/enums/device.h"
#include "data/enums/items.h"
#include "foundation/app_data.h"
#include "foundation/build_switches.h"
#include "foundation/debug.h"
#include "game/covers.h"
#include "game/economy.h"
#include "platform/services.h"
#include "services/sdk_manager.h"

using platform::OfferwallAnswer;

namespace {

constexpr const char* OfferwallPlacement = "KD_Offerwall";
constexpr int TestAward = 10;

platform::Offerwall& Wall() {
    return *platform::Services::Get().Offerwall;
}

}  // namespace

void SDKManager::InitOfferwall() {
    // No second connection is made while one stands, and none at all on iOS.
    if (AppData::MarketType == eMarketType::IOS || Wall().IsConnected()) return;
    Wall().Connect([](bool connected) { Debug::Log(connected ? "Connect Success" : "Connect Failure"); },
                   [](const std::string& currency, int amount) {
                       Debug::LogFormat("HandleEarnedCurrency: currencyName: {0}, amount: {1}", currency, amount);
                   });
}

void SDKManager::GetOfferwallReward(Action callback) {
    // Stays set after it has run, because ShowOfferwall asks for the balance too and reports
    // through it.
    OnGetOfferwallReward = std::move(callback);
    RequestOfferwallBalance();
}

void SDKManager::RequestOfferwallBalance() {
    Wall().GetBalance([this](const OfferwallAnswer& answer) {
        if (!answer.Error.empty()) return Debug::Log("HandleGetCurrencyBalanceResponseFailure: " + answer.Error);
        Debug::LogFormat("HandleGetCurrencyBalanceResponse: currencyName: {0}, balance: {1}", answer.CurrencyName,
                         answer.Balance);
        if (answer.Balance <= 0) return;
        // Replaces the waiting reward instead of adding to it: asking twice at a balance of 30
        // leaves 30, not 60. At a balance of 0 the old reward stays and the callback does not run.
        Economy().OfferwallReward = {eItemType::IT_Gold, answer.Balance};
        if (OnGetOfferwallReward) OnGetOfferwallReward();
    });
}

void SDKManager::ExchangeOfferwallReward(int amount, BoolCallback callback) {
    Wall().Spend(amount, [callback](const OfferwallAnswer& answer) {
        if (answer.Error.empty()) {
            Debug::LogFormat("HandleSpendCurrencyResponse: currencyName: {0}, balance: {1}", answer.CurrencyName,
                             answer.Balance);
        } else {
            Debug::Log("HandleSpendCurrencyResponseFailure: " + answer.Error);
        }
        if (callback) callback(answer.Error.empty());
    });
}

void SDKManager::ShowOfferwall() {
    GameCovers& covers = Covers();
    // Without a connection this lowers the block and the method ends. Otherwise input stays locked
    // until there turns out to be no content or the wall has closed.
    covers.SetBlock(Wall().IsConnected());
    if (!Wall().IsConnected()) return;

    Wall().RequestContent(OfferwallPlacement, [this, &covers](platform::Offerwall::Content content) {
        if (content == platform::Offerwall::Content::RequestFailed) Debug::Log("The offerwall's request failed");
        if (content != platform::Offerwall::Content::Available) return covers.SetBlock(false);
        covers.SetBlackScreen(true);
        Wall().ShowContent([this, &covers] {
            Enqueue([this, &covers] {
                covers.SetBlackScreen(false);
                covers.SetBlock(false);
                RequestOfferwallBalance();
            });
        });
    });
}

void SDKManager::AddOfferwallReward() {
    if (Switches().isQAMode) Wall().Award(TestAward);
}
