#include "engine/host/preferences.h"
#include "game/game_manager.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"

using enum eRecordDataType;

namespace {

// Progress that brings new packages, and the categories of the package menu that then show as new.
constexpr int PackageStage = 10;
constexpr int StagePackageCategories[] = {1};
constexpr int PackageDrawLevels[] = {3, 5};
constexpr int DrawPackageCategories[] = {7, 8, 9};

bool IsBestResult(eRecordDataType type) {
    return type == RDT_Scenario_MaxClearStage || type == RDT_Battle_MaxTier || type == RDT_Battle_MaxTrophy ||
           type == RDT_Battle_MaxWinStreakCount || type == RDT_Battle_MaxLoseStreakCount;
}

std::span<const int> PackageCategoriesOpenedBy(eRecordDataType type, int value) {
    if (type == RDT_Scenario_MaxClearStage && value == PackageStage) return StagePackageCategories;
    if (type == RDT_WeaponDrawLv && std::ranges::count(PackageDrawLevels, value) > 0) return DrawPackageCategories;
    return {};
}

}  // namespace

bool GameManager::IsCounting() const {
    return !GameData.isFriendMatch && curModeType != eModeType::MT_Experience;
}

int GameManager::GetRecordData(eRecordDataType type) const {
    return GameData.GetRecordData(type);
}

void GameManager::SetRecordData(eRecordDataType type, int value) {
    if (!IsCounting()) return;
    const int current = GetRecordData(type);
    const bool isChanged = IsBestResult(type) ? value > current : value != current;
    if (isChanged) {
        GameData.SetRecordData(type, value);
        for (const int category : PackageCategoriesOpenedBy(type, value)) {
            engine::Preferences::Get().SetInt(engine::Format("Package_{0}", category), 0);
        }
    }
    OnRecordChanged(isChanged);
}

void GameManager::AddRecordData(eRecordDataType type, int amount) {
    if (!IsCounting()) return;
    const int before = GetRecordData(type);
    GameData.AddRecordData(type, amount);
    OnRecordChanged(GetRecordData(type) != before);
}

void GameManager::OnRecordChanged(bool isChanged) {
    // In the lobby the event quests may open, which the save keeps. Elsewhere only a counter that moved needs a save:
    // a kill counts several that may not.
    const bool isInLobby = curGameState == eGameState::MainLobby;
    if (isInLobby) QuestPart->EnableEventQeust();
    if (isChanged || isInLobby) SaveGameData();
}

void GameManager::AddByMode(eRecordDataType all, eRecordDataType scenario, eRecordDataType battle, int amount) {
    AddRecordData(all, amount);
    if (curModeType == eModeType::MT_Scenario) AddRecordData(scenario, amount);
    if (curModeType == eModeType::MT_Battle) AddRecordData(battle, amount);
}
