/*
 * Builds the GameManager out of its bases and parts, and ties it to the application's start, frame
 * end, pause and quit. Initialize copies the build switches and applies the settings; the saved
 * game is loaded separately, so pause and quit do nothing until it is there. During play, changes
 * gather in the shared game data and LateUpdate writes them once per frame.
 */
#include "data/enums/device.h"
#include "data/enums/modes.h"
#include "data/enums/navigation.h"
#include "engine/host/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "foundation/app_data.h"
#include "foundation/app_settings.h"
#include "foundation/debug.h"
#include "foundation/game_setting.h"
#include "foundation/localizer.h"
#include "game/attendance.h"
#include "game/covers.h"
#include "game/draws.h"
#include "game/economy.h"
#include "game/game_manager.h"
#include "game/goods.h"
#include "game/growth.h"
#include "game/quest_book.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/service_links.h"
#include "game/tutorials.h"
#include "platform/services.h"

REGISTER_COMPONENT(GameManager)

namespace {

// Gives an upper-case code, so "kr" becomes "KR", and falls back to "US" when the network reports
// none. The unsigned char cast matters because toupper is undefined for negative values.
std::string DeviceCountry() {
    std::string country = platform::Services::Get().Device->NetworkCountry();
    for (char& letter : country) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return country.empty() ? "US" : country;
}

}  // namespace

static_assert(cPlayState::FirstDefenseIdx == cGameData::DefenseStageBase + 1);

// The references at the end alias fields inside the parts, so a part must be declared before the
// references into it: members initialize in declaration order, whatever this list says. Replacing
// a part later would leave its references dangling. Bases and parts receive *this while it is
// still under construction, so their constructors may keep it but not use its members.
GameManager::GameManager()
    : GameGrowth(*this),
      GameLobby(*this),
      GameStages(*this),
      GameOnlineResults(*this),
      GameLeaderboard(*this),
      GameDaily(*this),
      GameDeviceSettings(*this),
      SavingPart(std::make_unique<GameSaving>()),
      EconomyPart(std::make_unique<GameEconomy>(*this)),
      QuestPart(std::make_unique<GameQuests>(*this)),
      CoverPart(std::make_unique<GameCovers>(*this)),
      TutorialPart(std::make_unique<GameTutorials>(*this)),
      ReportPart(std::make_unique<GameReports>(*this)),
      GoodsPart(std::make_unique<GameGoods>(*this)),
      AttendancePart(std::make_unique<GameAttendance>(*this)),
      DrawPart(std::make_unique<GameDraws>(*this)),
      LentWeapon(std::make_unique<std::optional<cWeaponData>>()),
      GameData(SavingPart->GameData),
      GameSettingData(SavingPart->GameSettingData),
      ExperienceWeapon(*LentWeapon),
      CustomSlotRecords(EconomyPart->CustomSlotRecords),
      OfferwallReward(EconomyPart->OfferwallReward),
      RecommendPackageDisplayList(GoodsPart->RecommendPackageDisplayList),
      RecommendPackageTime(GoodsPart->RecommendPackageTime),
      SaveTroubles(SavingPart->SaveTroubles),
      isTutorial(TutorialPart->isTutorial),
      isLockedScreen(CoverPart->isLockedScreen),
      isSceneBlinded(CoverPart->isSceneBlinded),
      OnClearStageQuest(QuestPart->OnClearStageQuest),
      OnClearQuest(QuestPart->OnClearQuest),
      EnabledQuestList(QuestPart->EnabledQuestList) {}

// Defined here, where the part classes are complete, as their unique_ptr members need for
// deletion.
GameManager::~GameManager() = default;

void GameManager::Initialize() {
    // The cast limits the assignment to the BuildSwitches base and leaves the rest of the object
    // alone.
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

BuildSwitches& Switches() {
    return GameManager::instance();
}

static_assert(eModeType{} == eModeType::MT_None, "SetGameState's default mode is the enum's first member");

cPlayState::cPlayState() : curModeType(eModeType::MT_None), curNaviType(eNaviPositionType::NPT_Lobby) {}

// The mode counts only for PVE, where MT_None stands for the scenario. PVP is always MT_Battle,
// and any other state resets the mode to MT_None.
void cPlayState::SetGameState(eGameState state, eModeType mode) {
    curGameState = state;
    switch (state) {
        case eGameState::PVE: curModeType = mode == eModeType::MT_None ? eModeType::MT_Scenario : mode; break;
        case eGameState::PVP: curModeType = eModeType::MT_Battle; break;
        default: curModeType = eModeType::MT_None;
    }
}

void GameManager::LateUpdate() {
    // Whatever the frame changed is written once, when it ends, and the battle never waits for the disk.
    if (SavingPart->IsChanged()) SavingPart->WriteGameData(false);
    WatchSaving();
}

void GameManager::OnPause(bool paused) {
    if (!SavingPart->IsLoaded()) return;
    if (paused) {
        RegNoti();
    } else {
        // The player is back, so the notices scheduled on pause are dropped; the next pause
        // schedules them from fresh values.
        HubServices().ForgetNotifications();
    }
}

void GameManager::OnQuit() {
    // Quitting before a game is loaded must not write one.
    if (!SavingPart->IsLoaded()) return;
    GameDaily::Tick();  // The next start looks for a daily reset only from this save on.
    RegNoti();
    SaveGameDataImmeadiate();
}
