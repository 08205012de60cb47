#include "data/data_tables.h"
#include "foundation/app_data.h"
#include "foundation/localize.h"
#include "foundation/sound.h"
#include "game/game_manager.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "game/save/encryption_tools.h"
#include "game/save/save_json.h"
#include "game/save/save_slot.h"
#include "game/save/user_id.h"
#include "lobby/ui_type.h"
#include "platform/services.h"

using enum eRecordDataType;

namespace {

eLanguageType DeviceLanguageOrEnglish() {
    const auto language = engine::ParseEnum<eLanguageType>(platform::Services::Get().Device->SystemLanguage());
    const bool isOffered = language && Tables().GameOptionTable.UsableLanguageList.Find(*language);
    return isOffered ? *language : eLanguageType::English;
}

void ApplySound(const cGameSetting& settings) {
    Sound& sound = Sound::instance();
    sound.ToggleListener(true);
    sound.SetVolumeBGM(settings.BGM);
    sound.SetMuteBGM(settings.MuteBG);
    sound.SetVolumeSE(settings.SE);
    sound.SetMuteSE(settings.MuteSE);
}

}  // namespace

// ---- Settings

void GameManager::LoadGameSetting() {
    if (const std::string text = SettingSlot->Read(); !text.empty()) {
        SaveRepairs repairs;
        const auto stored = EncryptionTools::Decrypt<cGameSetting>(text, repairs);
        for (const std::string& repair : repairs) engine::LogWarning("A saved setting is repaired: {}", repair);
        if (!stored) {
            KeepAside(*SettingSlot, SaveTrouble::UnreadableSettings);
        } else if (SettingSlot->IsRestored()) {
            TellRestored(*SettingSlot, SaveTrouble::RestoredSettings);
        } else if (!repairs.empty()) {
            KeepAside(*SettingSlot, SaveTrouble::RepairedSettings);
        }
        GameSettingData = stored.value_or(cGameSetting());
    }
    if (GameSettingData.Language == eLanguageType::Unknown) {
        GameSettingData.Language = DeviceLanguageOrEnglish();
        SaveGameSetting();
    }
    SetGraphicQuility();
    SetFps();
    ApplySound(GameSettingData);
    Localize::SetLanguage(GameSettingData.Language);
}

void GameManager::SaveGameSetting() {
    SettingSlot->Write(EncryptionTools::Encrypt(GameSettingData));
}

// ---- The saved game

void GameManager::InitGameData() {
    Timer.Stop();
    LobbyWaitingPopupList.clear();  // After a restore it holds what was due to the replaced game.
    LoadGameData();
    Debug::Log(GameData.UserId);
    BeforeGameTime = GameData.LastSavedTime;
    if (GetPVPRoomName().empty()) GameData.isFriendMatch = false;
    UpdateDrawLevelData(eDrawSystemType::DST_Weapon_Draw);

    InitQuestList();
    QueuePopup(eUIType::NoWar);
    InitBuyCount();
    if (GameData.DefenseOpenReward) QueuePopup(eUIType::DefenseOpenEvent);
    InitDefenseDataCheck();
    InitUpdateCheck();
    InitDraw();
    InitAttendance();

    UpdateEnergy(LocalNow());
    ResetDailyQuest();
    AttendanceCheck();
    curScenarioIdx = GetRecordData(RDT_Scenario_MaxClearStage) + 1;
    curDefenseIdx = GetRecordData(RDT_Defense_MaxClearStage) + 1;

    // The first tick comes before the save, whose stamp would otherwise hide a reset that is still due.
    Timer = Run(GameTimer());
    SaveGameDataImmeadiate();
}

void GameManager::LoadGameData() {
    // A restore from the cloud loads again, and finds the profile as this run has made it.
    const bool isFirstLoad = !isGameLoaded;
    const std::string& damagedFile = engine::Preferences::Get().DamagedFile();
    const std::string text = GameSlot->Read();
    if (text.empty()) {
        if (isFirstLoad && !damagedFile.empty()) SaveTroubles.push_back({SaveTrouble::UnreadableGame, damagedFile});
        return CreateGameData();
    }

    SaveRepairs repairs;
    std::optional<cGameData> stored = EncryptionTools::Decrypt<cGameData>(text, repairs);
    if (!stored) {
        KeepAside(*GameSlot, SaveTrouble::UnreadableGame);
        return CreateGameData();
    }
    const bool isMended = MendGameData(*stored, repairs);
    if (isFirstLoad && GameSlot->IsRestored()) {
        TellRestored(*GameSlot, SaveTrouble::RestoredGame, stored->LastSavedTime);
    } else if (isMended) {
        KeepAside(*GameSlot, SaveTrouble::RepairedGame);
    } else if (isFirstLoad && !damagedFile.empty() && !IsTold(damagedFile)) {
        SaveTroubles.push_back({SaveTrouble::SalvagedFile, damagedFile});
    }
    stored->CalcStatus();
    GameData = std::move(*stored);
    isGameLoaded = true;
}

bool GameManager::IsTold(const std::string& copy) const {
    return std::ranges::any_of(SaveTroubles, [&](const SaveTrouble& told) { return told.CopyPath == copy; });
}

bool GameManager::MendGameData(cGameData& game, SaveRepairs& repairs) {
    if (!game.RepairInventory(repairs)) {
        SaveRepairs ignored;
        const std::optional<std::string> earlierText = GameSlot->ReadEarlier();
        const std::optional<cGameData> earlier =
            earlierText ? EncryptionTools::Decrypt<cGameData>(*earlierText, ignored) : std::nullopt;
        game.ReplaceInventory(earlier ? &*earlier : nullptr, repairs);
    }
    for (const std::string& repair : repairs) engine::LogWarning("The saved game is repaired: {}", repair);
    const bool isBroughtWithinTables = game.Repair();
    return isBroughtWithinTables || !repairs.empty();
}

void GameManager::CreateGameData() {
    GameData = cGameData();
    GameData.UserId = NewUserId();
    GameData.Init();
    isGameLoaded = true;
    EnabledQuestList.clear();
    if (bAddTestItem) {
        for (const auto& [item, amount] : TestItemList) AddItem(item, amount);
    }
    SaveGameDataImmeadiate();
}

// The file that held what could not be taken as it was must not become the save before the next one.

void GameManager::KeepAside(SaveSlot& slot, SaveTrouble::Kind trouble) {
    SaveTroubles.push_back({trouble, slot.KeepAside()});
    engine::Preferences::Get().DistrustStored();
}

void GameManager::TellRestored(SaveSlot& slot, SaveTrouble::Kind trouble, DateTime savedAt) {
    std::string copy = slot.KeepAside();
    // Settings that were lost with the same file come back with the game, which says so.
    if (trouble == SaveTrouble::RestoredGame) {
        std::erase_if(SaveTroubles, [&](const SaveTrouble& told) {
            return told.What == SaveTrouble::RestoredSettings && told.CopyPath == copy;
        });
    }
    SaveTroubles.push_back({trouble, std::move(copy), savedAt});
    engine::Preferences::Get().DistrustStored();
}

void GameManager::InitDefenseDataCheck() {
    if (GetRecordData(RDT_Defense_MaxClearStage) <= cGameData::DefenseStageBase) {
        SetRecordData(RDT_Defense_MaxClearStage, cGameData::DefenseStageBase);
    }
    if (GameData.DEFCharType == eCharacterType::CT_None) GameData.DEFCharType = GameData.PVECharType;
}

void GameManager::InitUpdateCheck() {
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
    if (IsResetBetween(GameData.LastSavedTime, now)) ResetProcTimer(now);
    curNaviType = eNaviPositionType::NPT_Lobby;
    SaveGameDataImmeadiate();
}

std::string GameManager::SaveGameDataImmeadiate() {
    bSaveGameData = false;
    if (!isGameLoaded) return {};
    GameData.LastSavedTime = LocalNow();
    std::string text = EncryptionTools::Encrypt(GameData);
    GameSlot->Write(text);
    return text;
}
