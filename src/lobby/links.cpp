// The lobby's answers to what the hub asks of its screen manager, and the places of the lobby's own screens.

#include "data/enums/navigation.h"
#include "game/screen_links.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/get_reward_popup.h"
#include "lobby/tutorial_ui.h"

namespace {

using enum eNaviPositionType;

// Looked up at each call, so the answers below hold no reference to a particular manager.
MainUIManager& Lobby() {
    return LobbyAccess::UIManager();
}

// The variable exists so that its initializer runs while the program's static objects are set up.
// That step only stores the functions; Lobby() is first called when one of them is used.
const bool Answered = [] {
    ScreenLinks& links = Screens();
    links.Broadcast.Fill(
        [](std::string_view name, const engine::Argument& argument) { Lobby().Owner().Broadcast(name, argument); });
    links.Toast.Fill([](const std::string& text) { Lobby().OpenToast(text); });
    links.ItemInfo.Fill([](eItemType type) { return Lobby().OpenItemInfo(type); });
    links.ItemInfoOf.Fill([](const std::string& imgName, int titleKey, int expKey) {
        return Lobby().OpenItemInfo(imgName, titleKey, expKey);
    });
    links.LockScreen.Fill([](bool locked) { Lobby().SetLockScreen(locked); });
    links.ChooseShop.Fill([](eItemType type) { Lobby().OpenChooseShopPopup(type); });
    links.Tutorial.Fill(
        [](int idx, ScreenLinks::Action callback) { Lobby().OpenTutoUI()->SetData(idx, std::move(callback)); });
    links.Rewards.Fill([](const RewardList& rewards, bool purchased, ScreenLinks::Action closed) {
        Lobby().OpenPopup<GetRewardPopup>(eUIType::GetReward)->SetData(rewards, purchased, std::move(closed));
    });

    Place(NPT_Lobby).Fill([] {
        Lobby().CloseAllPopup();
        Lobby().CloseAllUI();
    });
    Place(NPT_Scenario).Fill([] { Lobby().OpenUI(eUIType::Scenario); });
    // By way of the main screen's buttons, which hand out the weapons that a mode starts with.
    Place(NPT_PVP).Fill([] { Lobby().Lobby->OnClickPVPBtn(); });
    Place(NPT_Defense).Fill([] { Lobby().Lobby->OnClickDefenseMode(); });
    Place(NPT_PackagePopup).Fill([] {
        // Open screens are closed first, so that the popup does not appear over one of them. The
        // event popup below leaves them open.
        Lobby().CloseAllUI();
        Lobby().OpenPopup(eUIType::PackageMenu);
    });
    Place(NPT_EventPopup).Fill([] { Lobby().OpenPopup(eUIType::EventMenu); });
    Place(NPT_BattlePassPopup).Fill([] {
        // The PVP screen is opened first, and the battle pass popup then opens over it.
        Lobby().OpenUI(eUIType::PVP);
        Lobby().OpenPopup(eUIType::PvpBattlePass);
    });
    return true;
}();

}  // namespace
