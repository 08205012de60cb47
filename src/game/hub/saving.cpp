/*
 * Brings up the settings and the saved game, readies the loaded data for play and writes it back.
 * InitGameData loads or creates a game, rebuilds what depends on it, starts the timer and saves;
 * RestoreGameData swaps in a backup and repeats just part of that. SavingPart does the reading and
 * writing and owns the data that GameManager sees by reference. Write failures stay with
 * SavingPart until WatchSaving finds a moment to tell the player.
 */
#include "data/enums/characters.h"
#include "data/enums/navigation.h"
#include "data/enums/quests.h"
#include "data/enums/shop.h"
#include "game/save/saving.h"
#include "data/tables/game_option_rows.h"
#include "data/text_key.h"
#include "foundation/app_data.h"
#include "foundation/debug.h"
#include "foundation/game_setting.h"
#include "foundation/localize.h"
#include "foundation/sound.h"
#include "game/attendance.h"
#include "game/draws.h"
#include "game/game_manager.h"
#include "game/goods.h"
#include "game/save/game_data.h"
#include "game/save/options.h"
#include "game/ui_type.h"

using enum eRecordDataType;

namespace {

TEXT_KEY(CannotSaveText, "UI", 1398);

void ApplySound(const cGameSetting& settings) {
    Sound& sound = Sound::instance();
    sound.ToggleListener(true);
    sound.SetVolumeBGM(settings.BGM);
    sound.SetMuteBGM(settings.MuteBG);
    sound.SetVolumeSE(settings.SE);
    sound.SetMuteSE(settings.MuteSE);
}

}  // namespace

std::string GameManager::SaveFailureCause(int cause) {
    return GameSaving::SaveFailureCause(cause);
}

// ---- Settings

void GameManager::LoadGameSetting() {
    // Has to come first, because the steps below apply the values it loads.
    SavingPart->LoadGameSetting();
    SetGraphicQuility();
    SetFps();
    ApplySound(GameSettingData);
    Localize::SetLanguage(GameSettingData.Language);
}

void GameManager::SaveGameSetting() {
    SavingPart->SaveGameSetting();
}

// ---- The saved game

void GameManager::InitGameData() {
    // This can run again over a game in progress, so the old timer stops before the data under it
    // is replaced.
    Timer.Stop();
    LobbyWaitingPopupList.clear();  // After a restore it holds what was due to the replaced game.
    if (!SavingPart->LoadGameData()) CreateGameData();
    Debug::Log(GameData.UserId);
    // Read before the save at the end puts a new stamp on the data.
    BeforeGameTime = GameData.LastSavedTime;
    if (GetPVPRoomName().empty()) GameData.isFriendMatch = false;
    UpdateDrawLevelData(eDrawSystemType::DST_Weapon_Draw);

    InitQuestList();
    QueuePopup(eUIType::NoWar);
    GoodsPart->InitBuyCount();
    if (GameData.DefenseOpenReward) QueuePopup(eUIType::DefenseOpenEvent);
    InitDefenseDataCheck();
    InitUpdateCheck();
    DrawPart->InitDraw();
    AttendancePart->InitAttendance();

    UpdateEnergy(LocalNow());
    ResetDailyQuest();
    AttendancePart->AttendanceCheck();
    // The next stage to play: a highest clear of 12 gives 13. InitDefenseDataCheck must have run
    // by now, so that a game without defense clears starts at DefenseStageBase + 1.
    curScenarioIdx = GetRecordData(RDT_Scenario_MaxClearStage) + 1;
    curDefenseIdx = GetRecordData(RDT_Defense_MaxClearStage) + 1;

    // The first tick comes before the save, whose stamp would otherwise hide a reset that is still due.
    Timer = Run(GameTimer());
    SaveGameDataImmeadiate();
}

void GameManager::CreateGameData() {
    SavingPart->CreateGameData();
    EnabledQuestList.clear();
    if (bAddTestItem) {
        for (const auto& [item, amount] : TestItemList) AddItem(item, amount);
    }
    SaveGameDataImmeadiate();
}

void GameManager::InitDefenseDataCheck() {
    // Lifts a lower record up to the base, since defense stages are numbered from there.
    if (GetRecordData(RDT_Defense_MaxClearStage) <= cGameData::DefenseStageBase) {
        SetRecordData(RDT_Defense_MaxClearStage, cGameData::DefenseStageBase);
    }
    if (GameData.DEFCharType == eCharacterType::CT_None) GameData.DEFCharType = GameData.PVECharType;
}

void GameManager::InitUpdateCheck() {
    // Raises NewContentReward once per game version, as the stored version then matches.
    if (GameData.UpdateCheck == AppData::GameVersion) return;
    GameData.NewContentReward = true;
    GameData.UpdateCheck = AppData::GameVersion;
}

void GameManager::RestoreGameData(cGameData backup) {
    // The store will not deliver a paid purchase again that only the replaced game still knows of.
    if (GameData.RestoreIdx != cGameData::NoRestore) backup.RestoreIdx = GameData.RestoreIdx;
    GameData = std::move(backup);
    InitQuestList();
    InitDefenseDataCheck();
    const DateTime now = LocalNow();
    // Compares against the backup's own save time, so it must precede the save below, which renews
    // that stamp.
    if (IsResetBetween(GameData.LastSavedTime, now)) ResetProcTimer(now);
    curNaviType = eNaviPositionType::NPT_Lobby;
    SaveGameDataImmeadiate();
}

void GameManager::SaveGameData() {
    SavingPart->SaveGameData();
}

std::string GameManager::SaveGameDataImmeadiate() {
    std::string text = SavingPart->WriteGameData(true);
    WatchSaving();
    return text;
}

// LateUpdate calls this each frame, so a failure met in battle is left unmarked and comes up again
// until the lobby can show it.
void GameManager::WatchSaving() {
    const int failure = SavingPart->UntoldFailure();
    if (failure == 0) return;
    if (IsInLobby()) {
        OpenToast("UI", CannotSaveText, {SaveFailureCause(failure)});
    } else if (curGameState == eGameState::None || curGameState == eGameState::Title) {  // The title tells of it.
        // Queued instead of shown, with the raw cause kept for whoever reads the list.
        SaveTroubles.push_back({.What = SaveTrouble::CannotSave, .Cause = failure});
    } else {
        return;  // Told once the battle is over.
    }
    SavingPart->MarkFailureTold();
}

GameSaving& Saving() {
    return *GameManager::instance().SavingPart;
}

cGameSetting& GameOptions() {
    return Saving().GameSettingData;
}

void SaveGameOptions() {
    Saving().SaveGameSetting();
}
