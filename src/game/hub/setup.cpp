#include "engine/host/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "foundation/app_data.h"
#include "foundation/debug.h"
#include "foundation/localizer.h"
#include "game/game_manager.h"
#include "game/hub/ranking_board.h"
#include "game/save/save_slot.h"
#include "game/service_links.h"
#include "platform/services.h"

REGISTER_COMPONENT(GameManager)

namespace {

std::string DeviceCountry() {
    std::string country = platform::Services::Get().Device->NetworkCountry();
    for (char& letter : country) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return country.empty() ? "US" : country;
}

}  // namespace

GameManager::GameManager()
    : GameSlot(std::make_unique<SaveSlot>(eSaveKey::GameData)),
      SettingSlot(std::make_unique<SaveSlot>(eSaveKey::GameSetting)),
      Board(std::make_unique<RankingBoard>(*this)) {}

GameManager::~GameManager() = default;

void GameManager::Initialize() {
    static_cast<BuildSwitches&>(*this) = AppSettings::Get().Build;
    AppData::MarketType = MarketType;
    AppData::GameVersion = GameVersion;
    Debug::bShowDebug = bShowDebug;
    Country = DeviceCountry();
    LoadGameSetting();
    if (!isQAMode) engine::Destroy(CheatPanel);
}

cPlayState& PlayState() {
    return GameManager::instance();
}

void GameManager::SetGameState(eGameState state, eModeType mode) {
    curGameState = state;
    switch (state) {
        case eGameState::PVE: curModeType = mode == eModeType::MT_None ? eModeType::MT_Scenario : mode; break;
        case eGameState::PVP: curModeType = eModeType::MT_Battle; break;
        default: curModeType = eModeType::MT_None;
    }
}

void GameManager::LateUpdate() {
    // Whatever the frame changed is written once, when it ends, and the battle never waits for the disk.
    if (bSaveGameData) WriteGameData(false);
    WatchSaving();
}

void GameManager::OnPause(bool paused) {
    if (!isGameLoaded) return;
    if (paused) {
        RegNoti();
    } else {
        HubServices().ForgetNotifications();
    }
}

void GameManager::OnQuit() {
    if (!isGameLoaded) return;
    Tick();  // The next start looks for a daily reset only from this save on.
    RegNoti();
    SaveGameDataImmeadiate();
}
