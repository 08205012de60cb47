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

void GameManager::Broadcast(std::string_view methodName, const engine::Argument& argument) {
    if (IsInLobby()) Screens().Broadcast(methodName, argument);
}

void GameManager::OpenToast(const std::string& text) {
    if (IsInLobby()) Screens().Toast(text);
}

void GameManager::OpenToast(std::string_view fileName, int key, const engine::FormatArgs& parameters) {
    if (IsInLobby()) OpenToast(Localize::Format(fileName, key, parameters));
}

engine::Handle<ItemInfoDisplay> GameManager::OpenItemInfo(eItemType type) {
    return IsInLobby() ? Screens().ItemInfo(type) : nullptr;
}

engine::Handle<ItemInfoDisplay> GameManager::OpenItemInfo(const std::string& imgName, int titleKey, int expKey) {
    return IsInLobby() ? Screens().ItemInfoOf(imgName, titleKey, expKey) : nullptr;
}

void GameManager::QueuePopup(eUIType popup) {
    if (std::ranges::count(LobbyWaitingPopupList, popup) == 0) LobbyWaitingPopupList.push_back(popup);
}

void GameManager::ShowRewards(const RewardList& rewards, bool purchased, Action closed) {
    if (!IsInLobby()) return;
    Screens().Rewards(rewards, purchased, std::move(closed));
}

void GameManager::WatchAdvertisement(Action earned) {
    HubServices().RewardAds(std::move(earned),
                            [this] {
                                SetBlock(false);
                                OpenToast("UI", NoAdvertisementText);
                            },
                            {});
}

void GameManager::OpenRankingUI() {
    SetBlock(true);
    GetMyRank([this](const std::optional<std::vector<cRankingInfo>>& entries) {
        SetBlock(false);
        if (!IsInLobby()) return;
        Screens().Ranking(entries.value_or(std::vector<cRankingInfo>()), entries.has_value());
    });
}
