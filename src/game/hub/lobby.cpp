#include "data/text_key.h"
#include "foundation/localize.h"
#include "game/game_manager.h"
#include "lobby/main_ui_manager.h"
#include "lobby/tutorial_ui.h"
#include "online/screens/ranking.h"
#include "services/sdk_manager.h"
#include "shop/get_reward_popup.h"

namespace {

TEXT_KEY(NoAdvertisementText, "UI", 428);

}  // namespace

void GameManager::Broadcast(std::string_view methodName, const engine::Argument& argument) {
    if (IsInLobby()) UIManager->Owner().Broadcast(methodName, argument);
}

void GameManager::OpenToast(const std::string& text) {
    if (IsInLobby()) UIManager->OpenToast(text);
}

void GameManager::OpenToast(std::string_view fileName, int key, const engine::FormatArgs& parameters) {
    if (IsInLobby()) OpenToast(Localize::Format(fileName, key, parameters));
}

engine::Handle<ItemInfoDisplay> GameManager::OpenItemInfo(eItemType type) {
    return IsInLobby() ? UIManager->OpenItemInfo(type) : nullptr;
}

engine::Handle<ItemInfoDisplay> GameManager::OpenItemInfo(const std::string& imgName, int titleKey, int expKey) {
    return IsInLobby() ? UIManager->OpenItemInfo(imgName, titleKey, expKey) : nullptr;
}

void GameManager::QueuePopup(eUIType popup) {
    if (std::ranges::count(LobbyWaitingPopupList, popup) == 0) LobbyWaitingPopupList.push_back(popup);
}

void GameManager::ShowRewards(const RewardList& rewards, bool purchased, Action closed) {
    if (!IsInLobby()) return;
    UIManager->OpenPopup<GetRewardPopup>(eUIType::GetReward)->SetData(rewards, purchased, std::move(closed));
}

void GameManager::WatchAdvertisement(Action earned) {
    SDKManager::instance().ShowRewardAds(std::move(earned), [this] {
        SetBlock(false);
        OpenToast("UI", NoAdvertisementText);
    });
}

bool GameManager::PlayTuto(int idx, Action callback) {
    if (bSkipTuto || isTutorial || GetTutoState(idx)) return false;
    isTutorial = true;
    UIManager->OpenTutoUI()->SetData(idx, std::move(callback));
    return true;
}

void GameManager::OpenRankingUI() {
    SetBlock(true);
    GetMyRank([this](const std::optional<std::vector<cRankingInfo>>& entries) {
        SetBlock(false);
        if (!IsInLobby()) return;
        UIManager->OpenPopup<PvpRankingRecordPopup>(eUIType::PvpRankingRecord)
            ->SetData(entries.value_or(std::vector<cRankingInfo>()), entries.has_value());
    });
}
