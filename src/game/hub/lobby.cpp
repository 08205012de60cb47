/*
 * Gives the rest of the game a way to reach the lobby's screens without knowing whether the lobby
 * is showing. Calls that need a screen check IsInLobby first and otherwise do nothing or return
 * null, while queued popups are kept whatever the state.
 */
#include "game/lobby.h"
#include "data/text_key.h"
#include "foundation/localize.h"
#include "game/game_manager.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "game/service_links.h"
#include "game/ui_type.h"

namespace {

TEXT_KEY(NoAdvertisementText, "UI", 428);

}  // namespace

void GameLobby::Broadcast(std::string_view methodName, const engine::Argument& argument) {
    if (IsInLobby()) Screens().Broadcast(methodName, argument);
}

void GameLobby::OpenToast(const std::string& text) {
    if (IsInLobby()) Screens().Toast(text);
}

void GameLobby::OpenToast(std::string_view fileName, int key, const engine::FormatArgs& parameters) {
    if (IsInLobby()) OpenToast(Localize::Format(fileName, key, parameters));
}

engine::Handle<ItemInfoDisplay> GameLobby::OpenItemInfo(eItemType type) {
    return IsInLobby() ? Screens().ItemInfo(type) : nullptr;
}

engine::Handle<ItemInfoDisplay> GameLobby::OpenItemInfo(const std::string& imgName, int titleKey, int expKey) {
    return IsInLobby() ? Screens().ItemInfoOf(imgName, titleKey, expKey) : nullptr;
}

// The state alone is not enough: UIManager must be set as well.
bool GameLobby::IsInLobby() const {
    return Hub.curGameState == eGameState::MainLobby && UIManager;
}

// A popup already waiting keeps its place and is not added twice.
void GameLobby::QueuePopup(eUIType popup) {
    if (std::ranges::count(LobbyWaitingPopupList, popup) == 0) LobbyWaitingPopupList.push_back(popup);
}

// Outside the lobby the rewards are not shown and closed is never called, so nothing essential may
// depend on it.
void GameLobby::ShowRewards(const RewardList& rewards, bool purchased, Action closed) {
    if (!IsInLobby()) return;
    Screens().Rewards(rewards, purchased, std::move(closed));
}

void GameLobby::WatchAdvertisement(Action earned) {
    HubServices().RewardAds(std::move(earned),
                            [this] {
                                // The block is lifted here, or the player would stay blocked
                                // without an advertisement.
                                Hub.SetBlock(false);
                                OpenToast("UI", NoAdvertisementText);
                            },
                            {});
}

GameLobby& HubLobby() {
    return GameManager::instance();
}
