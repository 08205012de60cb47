/*
 * Plays purchases, advertisements, cloud backups and the offerwall against simulated platform
 * services, and checks what the SDK manager and the hub make of the answers. A test chooses
 * failures in Outside().Faults, starts a request through Sdk() or Hub(), steps the world or works
 * the sheet on show so that the answer arrives, and then looks at callbacks, save data and
 * recorded events. Two rules run through it: what was paid for is delivered once, and the screen
 * lock and the black cover come down however a request ends.
 */
#include "services/sdk_manager.h"
#include "data/enums/items.h"
#include "data/enums/shop.h"
#include "data/enums/weapons.h"
#include "data/reward_data.h"
#include "data/tables/quest.h"
#include "data/tables/shop.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "engine/scene/template.h"
#include "foundation/app_settings.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "game/save/save_slot.h"
#include "platform/services.h"
#include "support/clock_test.h"

namespace {

using enum eItemType;
using platform::Fault;

class Gateway : public ClockTest {
protected:
    template <class Test>
    static const cShop_Goods& GoodsWhere(Test test) {
        // at() throws when nothing in the shop table matches, so a missing kind of goods fails the
        // test at once.
        return *ShopTable().Shop_Goods.AllIf(test).at(0);
    }
    static const cShop_Goods& GoodsOf(eGoodsType type) {
        return GoodsWhere([type](const cShop_Goods& goods) { return goods.GoodsType == type; });
    }
    static int Bought(const cShop_Goods& goods) { return Game().GoodsRecordOf(goods).BuyCount; }
    static bool IsSheetShown() { return bool(engine::FindComponent<platform::StandInSheet>()); }
    static bool IsBlack() { return bool(Hub().Owner().Find("BlackScreen")); }

    // Answers may arrive only while the world steps; 0.3 s is enough for those checked after this.
    void Settle() { World().StepFor(0.3f); }

    /// Starts again with those faults there from the beginning.
    void RestartWith(std::set<Fault> faults) {
        Quit();
        Open();
        // Set between Open and Start, so that the game already meets the faults while it starts.
        Outside().Faults = std::move(faults);
        Start();
    }

    /// The store takes the money, but the game hears of it only at its next start.
    void PayLate(const cShop_Goods& goods) {
        // Replaces the former faults and leaves StoreLate set, so the caller has to clear it, as
        // by RestartWith, before the purchase can come through.
        Outside().Faults = {Fault::StoreLate};
        Hub().BuyGoods(goods.GoodsIDX);
        ConfirmSheet();
    }

    void RestorePurchases() {
        // The overload with a callback reports a product that waits, and the one with an index
        // delivers it.
        Hub().RestoreGoods([](int idx) { Hub().RestoreGoods(idx); });
        Settle();
    }

    // Sold for money and without a limit on purchases, so that a test can buy it repeatedly.
    const cShop_Goods& Gold = GoodsWhere([](const cShop_Goods& goods) {
        return goods.GoodsSaleType == eGoodsSaleType::GST_Cash && goods.BuyLimitCount <= 0;
    });
    const cShop_Goods& ForAnAd =
        GoodsWhere([](const cShop_Goods& goods) { return goods.GoodsSaleType == eGoodsSaleType::GST_Ads; });
};

TEST_F(Gateway, TheVersionCheckAsksForAnUpdateOnlyWhenAnotherVersionIsPublished) {
    const std::string own = Hub().GameVersion;
    // White space around the published version is ignored, and a QA build is not asked to update.
    // When the network or the analytics service fails, the check still answers, with no, so that
    // the game can go on.
    const struct {
        std::string Published;
        std::set<Fault> Faults;
        bool Qa, Update;
    } cases[] = {{"9.9", {}, false, true},
                 {" " + own + "\n", {}, false, false},
                 {"9.9", {}, true, false},
                 {"9.9", {Fault::Network}, false, false},
                 {"9.9", {Fault::Analytics}, false, false}};
    for (const auto& [published, faults, qa, update] : cases) {
        Quit();
        Open();
        Outside().PublishedValues["GameVersion"] = published;
        Outside().Faults = faults;
        engine::Instantiate("hub/GameManager");
        Hub().isQAMode = qa;
        std::vector<bool> answers;
        Sdk().Init([&](bool needsUpdate) { answers.push_back(needsUpdate); });
        Settle();
        // A second check in the same run answers false even when the first asked for an update.
        // Exactly two answers also show that neither call went unanswered or was answered twice.
        Sdk().Init([&](bool needsUpdate) { answers.push_back(needsUpdate); });
        EXPECT_EQ(answers, (std::vector{update, false}));
    }
}

TEST_F(Gateway, AQaBuildSendsOnlyAdImpressionsAndMayAwardItselfTheOfferwallsCurrency) {
    const auto award = [this] {
        Sdk().AddOfferwallReward();
        Sdk().GetOfferwallReward({});
        Settle();
        return Hub().OfferwallReward.Amount;
    };
    EXPECT_EQ(award(), 0);
    Hub().isQAMode = true;
    // Drops what was recorded before QA mode was on, which would otherwise count in the checks
    // below.
    Outside().RecentEvents.clear();
    Hub().BuyGoods(Gold.GoodsIDX);
    ConfirmSheet();
    Sdk().ShowRewardAds([] {}, [] {});
    WatchAdvertisement();
    EXPECT_EQ(Bought(Gold), 1);
    EXPECT_EQ(Events("analytics KD_") + Events("af_purchase"), 0);
    EXPECT_EQ(Events("ad_impression"), 1);
    EXPECT_EQ(award(), 10);
}

// ---- The store

TEST_F(Gateway, AStorePurchaseDeliversOnceAndOnlyWhenItCompletes) {
    int deliveries = 0;
    const auto buy = [&] { Hub().BuyGoods(Gold.GoodsIDX, [&](const RewardList&) { ++deliveries; }); };
    for (const Fault fault : {Fault::StoreInit, Fault::Network}) {
        RestartWith({fault});
        buy();
        Settle();
        EXPECT_FALSE(IsSheetShown() || Hub().isLockedScreen);
    }
    // While the store is down, the price is the table's BasicPrice. With that fault gone, the next
    // purchase brings the store up, and from then on the price is the store's own, in US$.
    RestartWith({Fault::StoreInit});
    EXPECT_EQ(Sdk().GetProductPirce(Gold.GoodsIDX), ShopTable().IAP_List.Get(Gold.GoodsIDX).BasicPrice);
    Outside().Faults = {Fault::StorePurchase};
    buy();
    EXPECT_TRUE(Hub().isLockedScreen);
    ConfirmSheet();
    Outside().Faults = {};
    buy();
    CloseSheet();
    EXPECT_EQ(deliveries + Bought(Gold), 0);
    EXPECT_FALSE(Hub().isLockedScreen);

    buy();
    ConfirmSheet();
    EXPECT_EQ(deliveries, 1);
    EXPECT_FALSE(Hub().isLockedScreen);
    EXPECT_EQ(Events("af_purchase af_currency=USD"), 1);
    EXPECT_TRUE(Sdk().GetProductPirce(Gold.GoodsIDX).starts_with("US$"));
    // The purchase was delivered before the restart, so restoring must not deliver it again.
    Kill();
    Launch();
    RestorePurchases();
    EXPECT_EQ(Bought(Gold), 1);
}

TEST_F(Gateway, PurchasesDeliveredLateAreAllRestoredEvenRepeatedOnes) {
    const cShop_Goods& noAds = GoodsOf(eGoodsType::GT_NoAds);
    Hub().BuyGoods(Gold.GoodsIDX);
    ConfirmSheet();
    PayLate(Gold);
    PayLate(noAds);
    RestartWith({});
    // Two purchases wait, so the third round must find nothing to deliver. Gold ends at 2, one
    // bought in the usual way and one late, and RestoreIdx at -1, which means that nothing waits.
    for (int i = 0; i < 3; ++i) RestorePurchases();
    EXPECT_EQ(Bought(Gold), 2);
    EXPECT_TRUE(Sdk().isRemoveAds());
    EXPECT_EQ(Game().RestoreIdx, -1);

    Hub().RestoreGoods(noAds.GoodsIDX);
    EXPECT_EQ(Bought(noAds), 1);

    // A fresh profile on the same account: the removal of advertisements comes back, the gold that
    // was already delivered does not.
    Profile = Home.Path + "/second";
    RestartWith({});
    RestorePurchases();
    EXPECT_TRUE(Sdk().isRemoveAds()) << "what lasts follows the account";
    EXPECT_EQ(Bought(Gold), 0);
}

TEST_F(Gateway, AnotherProductArrivingDuringAPurchaseIsKeptAndAnUnknownOneIgnored) {
    const cShop_Goods& noAds = GoodsOf(eGoodsType::GT_NoAds);
    // Three purchases wait: one whose index is no number, one that the shop does not know, and a
    // real one. StoreInit holds them back until the store comes up for the purchase of Gold, so
    // that they arrive in the middle of it.
    engine::Preferences::Get().SetString("StandIn.Store.Pending", fmt::format("12x 987654 {}", noAds.GoodsIDX));
    RestartWith({Fault::StoreInit});
    Outside().Faults = {};
    const engine::LogCapture log;
    Hub().BuyGoods(Gold.GoodsIDX);
    ConfirmSheet();
    EXPECT_EQ(Bought(Gold), 1);
    // The other product is not delivered in passing but noted in RestoreIdx, from where a later
    // restore can take it.
    EXPECT_EQ(Game().RestoreIdx, noAds.GoodsIDX);
    EXPECT_EQ(
        std::ranges::count_if(log.Others, [](const auto& line) { return line.find("unknown product") != line.npos; }),
        2);
}

TEST_F(Gateway, ARestoreGivesTheDefenseWeaponAndOpensPaidQuests) {
    const cShopTable& shop = ShopTable();
    const auto isRunning = [](eQuestCategoryType category) {
        const auto& quests = QuestTable().Quest_Attribute;
        return Hub().EnabledQuestList.contains(
            quests.AllBy(&cQuest_Attribute::QuestCategoryType, category).back()->QuestIDX);
    };
    const auto& steps =
        shop.Package_Attribute.GetBy(&cPackage_Attribute::PackageRewardType, ePackageRewardType::PRT_Step);
    const auto& pass = shop.PassSystem_Attribute.front();
    // A copy from before the purchases. Restoring it must also close the paid quests, not just
    // replace the data.
    const cGameData unpaid = Game();
    for (const int goods : {GoodsOf(eGoodsType::GT_MNG4).GoodsIDX, steps.GoodsIDX, pass.GoodsIDX})
        Hub().RestoreGoods(goods);
    EXPECT_TRUE(Game().WeaponDic.contains(eWeaponType::WT_MNG4));
    EXPECT_TRUE(isRunning(steps.QuestCategoryType) && isRunning(pass.PaidQuestCategoryType));

    Hub().RestoreGameData(unpaid);
    EXPECT_FALSE(isRunning(steps.QuestCategoryType) || isRunning(pass.PaidQuestCategoryType));
}

// ---- Advertisements

TEST_F(Gateway, AnAdvertisementPaysOnceWhenWatchedWhicheverIsReportedFirst) {
    for (const std::set<Fault>& faults : {std::set<Fault>{}, {Fault::AdRewardLate}}) {
        Outside().Faults = faults;
        std::string calls;
        const auto show = [&] {
            Sdk().ShowRewardAds([&] { calls += 'r'; }, [&] { calls += 'e'; }, [&] {
                calls += 'c';
                EXPECT_TRUE(Hub().isLockedScreen) << "the close action runs before the block is lowered";
            });
        };
        show();
        CloseSheet();
        show();
        EXPECT_TRUE(Hub().isLockedScreen);
        WatchAdvertisement();
        // r is the reward, c the close and e an error. The sheet closed early gives the first c;
        // the one watched adds rc, or cr when the reward is late.
        EXPECT_EQ(calls, faults.empty() ? "crc" : "ccr");
        EXPECT_FALSE(Hub().isLockedScreen);
    }
    EXPECT_EQ(Events("ad_impression"), 4);
    EXPECT_EQ(Events(AppSettings::Get().Services.RewardedAdUnitId), 0);

    // AdRewardLate is still set from the last round, so the goods must be delivered even though
    // the reward follows the close.
    Hub().BuyGoods(ForAnAd.GoodsIDX);
    WatchAdvertisement();
    EXPECT_EQ(Bought(ForAnAd), 1);
}

TEST_F(Gateway, AFailedAdvertisementEndsItsRequestForGood) {
    for (const Fault fault : {Fault::Network, Fault::AdLoad, Fault::AdDisplay}) {
        SCOPED_TRACE(engine::EnumName(fault));
        RestartWith({fault});
        std::string calls;
        Sdk().ShowRewardAds([&] { calls += 'r'; }, [&] { calls += 'e'; }, [&] { calls += 'c'; });
        Settle();
        Sdk().ShowInterstitialAds([&] { calls += 'i'; });
        Settle();
        EXPECT_FALSE(Hub().isLockedScreen || IsBlack());

        Hub().SetBlock(true);  // Someone else's, while the retries fail and then succeed.
        // The loads fail for 10 s more and then succeed within the next 70 s, since the longest
        // delay between retries is about a minute. An advertisement that loads so late must not
        // open for the old request, call back again or lower someone else's lock.
        World().StepFor(10, 0.1f);
        Outside().Faults = {};
        World().StepFor(70, 0.1f);
        EXPECT_EQ(calls, "ei");
        EXPECT_TRUE(Hub().isLockedScreen);
        EXPECT_FALSE(IsSheetShown());
    }
}

TEST_F(Gateway, AnswersOfOneFrameReachTheGameOneAFrameInTheirOrder) {
    int frame = 0;
    std::vector<std::pair<char, int>> calls;
    Sdk().ShowRewardAds([&] { calls.emplace_back('r', frame); }, [] {}, [&] { calls.emplace_back('c', frame); });
    World().StepFor(6.2f);
    // Closed directly on the sheet, so that no frame passes before the loop starts to count; the
    // reward and the close are then reported together, and the game must get them in successive
    // frames.
    engine::FindComponent<platform::StandInSheet>()->OnClickClose();
    for (; frame < 10; ++frame) World().Step();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 'r');
    EXPECT_EQ(calls[1].first, 'c');
    EXPECT_EQ(calls[1].second, calls[0].second + 1);
}

TEST_F(Gateway, FailedLoadsAreRetriedAfterDoublingDelaysUpToAMinuteThatASuccessResets) {
    const auto isReadyAfter = [this](float seconds) {
        World().StepFor(seconds, 0.1f);
        return platform::Services::Get().Ads->IsReady(platform::AdKind::Rewarded);
    };
    // Retries 2, 6, 14, 30, 62, 126 and 190 s after the first failure.
    RestartWith({Fault::AdLoad});
    // At 150 s the retry at 126 has failed and the next is due at 190. After 39 s more it is 189,
    // too early, and after another 2 s it is 191.
    World().StepFor(150, 0.1f);
    Outside().Faults = {};
    EXPECT_FALSE(isReadyAfter(39));
    EXPECT_TRUE(isReadyAfter(2));

    // Showing the loaded advertisement uses it up, and loading the next one fails. Being ready
    // within 2.5 s proves that the delay is back at 2 s; without the reset it would be 64 s.
    Outside().Faults = {Fault::AdLoad};
    Sdk().ShowRewardAds([] {}, [] {});
    WatchAdvertisement();
    Outside().Faults = {};
    EXPECT_TRUE(isReadyAfter(2.5f));
}

TEST_F(Gateway, AnInterstitialCallsBackOnceAtItsEndUnlessAdvertisementsAreRemoved) {
    int closes = 0;
    // Adds one only if the black cover is already gone when the callback runs.
    Sdk().ShowInterstitialAds([&] { closes += !IsBlack(); });
    Settle();
    EXPECT_TRUE(IsBlack());
    EXPECT_EQ(closes, 0);
    WatchAdvertisement();
    EXPECT_EQ(closes, 1);

    Game().isRemoveAds = true;
    // With advertisements removed, the callback runs within the call, so nothing is stepped before
    // the check.
    Sdk().ShowInterstitialAds([&] { ++closes; });
    EXPECT_EQ(closes, 2);
}

// ---- The cloud

class CloudSaves : public Gateway {
protected:
    // Empty means that the callback did not come. It writes to a local, so it has to come before
    // this returns.
    std::optional<cGameData> Load() {
        std::optional<cGameData> loaded;
        Sdk().CloudLoad([&](const cGameData& backup) { loaded = backup; });
        Settle();
        EXPECT_FALSE(Hub().isLockedScreen);
        return loaded;
    }

    // True is a backup written, false a failure that was reported, and empty an attempt that ended
    // without a callback.
    std::optional<bool> Save() {
        std::optional<bool> written;
        Sdk().CloudSave([&](bool succeeded) { written = succeeded; });
        Settle();
        EXPECT_FALSE(Hub().isLockedScreen);
        return written;
    }
};

TEST_F(CloudSaves, ABackupRestoresIntoASecondProfileWithoutASecondDailyReset) {
    cheats::ClearStages(3);
    Hub().UseItem(IT_PvpPlay_Ticket, Game().PVPTicket());
    const std::string userId = Game().UserId;
    EXPECT_EQ(Save(), true);
    EXPECT_EQ(Outside().ReadAccountFile("GameData.snapshot"), SaveSlot(eSaveKey::GameData).Read())
        << "the backup is what was saved at that moment";

    Profile = Home.Path + "/second";
    RestartAt(Day(0, 20));
    ASSERT_NE(Game().UserId, userId);
    // The purchase that waits belongs to the present profile, so it must outlast the restore,
    // while UserId comes from the backup.
    Game().RestoreIdx = Gold.GoodsIDX;
    Hub().RestoreGameData(Load().value());
    Kill();
    Launch();
    EXPECT_EQ(Game().UserId, userId);
    EXPECT_EQ(Hub().curScenarioIdx, 4);
    EXPECT_EQ(Game().PVPTicket(), 0);
    EXPECT_EQ(Game().RestoreIdx, Gold.GoodsIDX);

    // The tickets were spent before the backup, so they stay at 0 after a restore on the same day.
    // Two days later a daily reset is due to the same backup, which fills them to 3.
    PassTimeTo(Day(2, 8));
    Hub().RestoreGameData(Load().value());
    EXPECT_EQ(Game().PVPTicket(), 3);
}

TEST_F(CloudSaves, EveryFailureLowersTheLockAndChangesNothing) {
    EXPECT_FALSE(Load()) << "there is no backup yet";
    for (const Fault fault : {Fault::Network, Fault::CloudSignIn, Fault::CloudOpen, Fault::CloudWrite}) {
        Outside().Faults = {fault};
        // Of these faults, CloudWrite alone gets as far as calling back, with false. A BackupTime
        // before CreatedTime shows that no backup was noted.
        EXPECT_EQ(Save(), fault == Fault::CloudWrite ? std::optional(false) : std::nullopt);
        EXPECT_LT(Game().BackupTime, Game().CreatedTime);
    }
    Outside().Faults = {};
    ASSERT_EQ(Save(), true);
    for (const Fault fault : {Fault::Network, Fault::CloudSignIn, Fault::CloudOpen, Fault::CloudRead}) {
        Outside().Faults = {fault};
        EXPECT_FALSE(Load());
    }
    Outside().Faults = {};
    ASSERT_TRUE(Load());
    Sdk().DeleteGameData("GameData");
    Settle();
    EXPECT_FALSE(Load());

    const engine::LogCapture expected;
    Outside().WriteAccountFile("GameData.snapshot", "damaged");
    EXPECT_FALSE(Load());
}

TEST_F(CloudSaves, AGuestTakesTheAccountsIdAndTheReviewShowsOnlyWhenItCan) {
    Sdk().InitAuth();
    Sdk().GuestLogin();
    Sdk().OpenReview();
    Settle();
    Outside().Faults = {Fault::Review};
    Sdk().OpenReview();
    Settle();
    EXPECT_TRUE(Game().UserId.starts_with("guest"));
    EXPECT_EQ(Events("review shown"), 1);
}

// ---- The offerwall

TEST_F(Gateway, TheOfferwallsPayLastsUntilItIsSpentOnce) {
    Sdk().ShowOfferwall();
    ConfirmSheet();
    EXPECT_TRUE(IsBlack() && Hub().isLockedScreen);
    WatchAdvertisement();
    EXPECT_FALSE(IsBlack() || Hub().isLockedScreen);
    EXPECT_EQ(Hub().OfferwallReward, cRewardData(IT_Gold, 10));

    RestartWith({Fault::OfferwallSpend});
    int badges = 0;
    std::vector<bool> spends;
    // The first attempt announces the 10 but fails to spend them, so they remain. The second,
    // without the fault, announces and spends them. The third finds nothing: no badge, and false.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Sdk().GetOfferwallReward([&] { ++badges; });
        Sdk().ExchangeOfferwallReward(10, [&](bool spent) { spends.push_back(spent); });
        Settle();
        Outside().Faults = {};
    }
    EXPECT_EQ(badges, 2);
    EXPECT_EQ(spends, (std::vector{false, true, false}));
}

TEST_F(Gateway, AnOfferwallThatCannotBeShownLeavesNoCoverUp) {
    // Whether connecting, the request or the content fails, the sheet, the cover and the lock must
    // all be gone afterwards.
    for (const Fault fault : {Fault::OfferwallConnect, Fault::OfferwallRequest, Fault::OfferwallContent}) {
        RestartWith({fault});
        Sdk().ShowOfferwall();
        Settle();
        EXPECT_FALSE(IsSheetShown() || IsBlack() || Hub().isLockedScreen);
    }
}

}  // namespace
