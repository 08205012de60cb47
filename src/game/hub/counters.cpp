/*
 * Changes the saved counters and sets off what follows from a change. SetRecordData and
 * AddRecordData both stop at IsCounting and end in OnRecordChanged, which decides whether to save;
 * only SetRecordData can mark package categories as new.
 */
#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "engine/host/preferences.h"
#include "game/game_manager.h"
#include "game/quest_book.h"
#include "game/reports.h"
#include "game/save/game_data.h"

using enum eRecordDataType;

namespace {

// Progress that brings new packages, and the categories of the package menu that then show as new.
constexpr int PackageStage = 10;
constexpr int StagePackageCategories[] = {1};
constexpr int PackageDrawLevels[] = {3, 5};
constexpr int DrawPackageCategories[] = {7, 8, 9};

// For these SetRecordData keeps the highest value: with 12 stored, 9 is ignored and 15 is written.
// Other counters take any different value.
bool IsBestResult(eRecordDataType type) {
    return type == RDT_Scenario_MaxClearStage || type == RDT_Battle_MaxTier || type == RDT_Battle_MaxTrophy ||
           type == RDT_Battle_MaxWinStreakCount || type == RDT_Battle_MaxLoseStreakCount;
}

// The value must match exactly: draw levels 3 and 5 open categories, 4 does not. The spans view
// constants that last for the whole run, so they may be returned.
std::span<const int> PackageCategoriesOpenedBy(eRecordDataType type, int value) {
    if (type == RDT_Scenario_MaxClearStage && value == PackageStage) return StagePackageCategories;
    if (type == RDT_WeaponDrawLv && std::ranges::count(PackageDrawLevels, value) > 0) return DrawPackageCategories;
    return {};
}

}  // namespace

// Friend matches and the trial mode leave the counters alone, and since callers return early, they
// cause no save from here either.
bool GameReports::IsCounting() const {
    return !Hub.GameData.isFriendMatch && Hub.curModeType != eModeType::MT_Experience;
}

int GameReports::GetRecordData(eRecordDataType type) const {
    return Hub.GameData.GetRecordData(type);
}

void GameReports::SetRecordData(eRecordDataType type, int value) {
    if (!IsCounting()) return;
    const int current = GetRecordData(type);
    const bool isChanged = IsBestResult(type) ? value > current : value != current;
    if (isChanged) {
        Hub.GameData.SetRecordData(type, value);
        for (const int category : PackageCategoriesOpenedBy(type, value)) {
            engine::Preferences::Get().SetInt(engine::Format("Package_{0}", category), 0);
        }
    }
    OnRecordChanged(isChanged);
}

void GameReports::AddRecordData(eRecordDataType type, int amount) {
    if (!IsCounting()) return;
    const int before = GetRecordData(type);
    Hub.GameData.AddRecordData(type, amount);
    // The stored values are compared, since an amount of 0 moves nothing.
    OnRecordChanged(GetRecordData(type) != before);
}

void GameReports::OnRecordChanged(bool isChanged) {
    // In the lobby the event quests may open, which the save keeps. Elsewhere only a counter that moved needs a save:
    // a kill counts several that may not.
    const bool isInLobby = Hub.curGameState == eGameState::MainLobby;
    if (isInLobby) Hub.QuestPart->EnableEventQeust();
    if (isChanged || isInLobby) Hub.SaveGameData();
}

// In battle mode an amount of 3 adds 3 to `all` and 3 to `battle`; in modes other than these two
// only `all` grows.
void GameReports::AddByMode(eRecordDataType all, eRecordDataType scenario, eRecordDataType battle, int amount) {
    AddRecordData(all, amount);
    if (Hub.curModeType == eModeType::MT_Scenario) AddRecordData(scenario, amount);
    if (Hub.curModeType == eModeType::MT_Battle) AddRecordData(battle, amount);
}
