/*
 * Checks in one plain test that the requests which lower layers send upwards have a receiver in
 * the complete program. No game is launched and no fixture is used, because the links are filled
 * while the program starts. Hub, screen and service links are listed by hand, while the shortcut
 * places are taken from their enum.
 */
#include <gtest/gtest.h>

#include "data/enums/navigation.h"
#include "engine/core/reflect.h"
#include "foundation/hub_links.h"
#include "game/screen_links.h"
#include "game/service_links.h"

namespace {

// The layers above the hub answer its requests while the program starts; one that nobody answers would make a button
// or a shortcut do nothing, silently.
TEST(Links, EveryRequestOfTheHubAndEveryShortcutIsAnsweredInTheWholeGame) {
    const FoundationLinks& hub = HubLinks();
    EXPECT_TRUE(hub.Toast.IsFilled() && hub.HeldAmount.IsFilled() && hub.QuestProgress.IsFilled() &&
                hub.Settings.IsFilled());

    const ScreenLinks& screens = Screens();
    // A new member of ScreenLinks has to be added here too, or it goes unchecked. The names serve
    // to tell which link is empty when a check fails.
    const std::pair<const char*, bool> answers[] = {
        {"Broadcast", screens.Broadcast.IsFilled()},
        {"Toast", screens.Toast.IsFilled()},
        {"ItemInfo", screens.ItemInfo.IsFilled()},
        {"ItemInfoOf", screens.ItemInfoOf.IsFilled()},
        {"LockScreen", screens.LockScreen.IsFilled()},
        {"ChooseShop", screens.ChooseShop.IsFilled()},
        {"Tutorial", screens.Tutorial.IsFilled()},
        {"Rewards", screens.Rewards.IsFilled()},
        {"WeaponDetail", screens.WeaponDetail.IsFilled()},
        {"CharacterDetail", screens.CharacterDetail.IsFilled()},
        {"WeaponGet", screens.WeaponGet.IsFilled()},
        {"Ranking", screens.Ranking.IsFilled()},
        {"PassBadge", screens.PassBadge.IsFilled()},
        {"ConnectMatch", screens.ConnectMatch.IsFilled()},
        {"JoinMatch", screens.JoinMatch.IsFilled()},
        {"DisconnectMatch", screens.DisconnectMatch.IsFilled()},
    };
    for (const auto& [name, filled] : answers) EXPECT_TRUE(filled) << name;

    const ServiceLinks& services = HubServices();
    EXPECT_TRUE(services.Start.IsFilled() && services.Analytics.IsFilled() && services.RewardAds.IsFilled() &&
                services.Purchase.IsFilled() && services.RestorePurchase.IsFilled() && services.Notify.IsFilled() &&
                services.ForgetNotifications.IsFilled() && services.TestOfferwall.IsFilled());

    // Walking the enum covers a newly added place without any change here. NPT_None is skipped,
    // since it names no destination.
    for (const eNaviPositionType place : engine::EnumValues<eNaviPositionType>()) {
        if (place == eNaviPositionType::NPT_None) continue;
        EXPECT_TRUE(Place(place).IsFilled()) << engine::EnumName(place);
    }
}

}  // namespace
