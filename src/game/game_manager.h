#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/scene/event.h"
#include "foundation/build_switches.h"
#include "foundation/date_time.h"
#include "foundation/mono_singleton.h"
#include "game/daily.h"
#include "game/device_settings.h"
#include "game/growth.h"
#include "game/leaderboard.h"
#include "game/lobby.h"
#include "game/online_results.h"
#include "game/play_state.h"
#include "game/stages.h"

// The hub holds and passes these values; code that names a member includes the enum's header.
namespace nDataTables {
ENUM_DECLARATION(ZOMBIE_TYPE)
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eDrawSystemType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eKillType)
ENUM_DECLARATION(eQuestCategoryType)
ENUM_DECLARATION(eRecordDataType)
ENUM_DECLARATION(eScenarioStageType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)
}  // namespace nDataTables

namespace nDataTables {
struct cAttendanceType_Reward;
struct cDraw_Level;
struct cPackage_Attribute;
struct cRewardData;
struct cShop_Goods;
}  // namespace nDataTables

namespace ui {
class Group;
}

class Localizer;
class GameAttendance;
class GameCovers;
class GameDraws;
class GameEconomy;
class GameGoods;
class GameQuests;
class GameReports;
class GameSaving;
class GameTutorials;
class cGameData;
struct cGameSetting;
struct cCustomPackageSlotRecord;
struct cDrawData;
struct cWeaponData;
struct SaveTrouble;
enum class eUIType : int;

/// As data/reward_data.h has it; a header that hands lists on need not know what they hold.
using RewardList = std::vector<nDataTables::cRewardData>;

/// The application hub. It lives from the title scene to the end of the run and holds the covers between scenes.
/// Every change to the player's items, growth and progress goes through it, and is saved when the frame ends. Its jobs
/// are handed to parts of their own, whose names it keeps: the saved game and the options and their storage to
/// GameSaving (game/save/saving.h), items and offers to GameEconomy (game/economy.h), the quests to GameQuests
/// (game/quest_book.h), the shops' goods to GameGoods (game/goods.h), the draws to GameDraws (game/draws.h),
/// attendance to GameAttendance (game/attendance.h), levels, grades and equipment to GameGrowth (game/growth.h), the
/// counters and reports to GameReports (game/reports.h), the covers and scene changes to GameCovers (game/covers.h),
/// the tutorials to GameTutorials (game/tutorials.h), the lobby's popups, toasts and gates to GameLobby
/// (game/lobby.h), the stage missions and rewards to GameStages (game/stages.h), the online results to
/// GameOnlineResults (game/online_results.h), the leaderboard to GameLeaderboard (game/leaderboard.h), energy and the
/// daily reset to GameDaily (game/daily.h), what the options ask of the device to GameDeviceSettings
/// (game/device_settings.h), the state of play to cPlayState (game/play_state.h), and the screens and services it
/// asks for to links (game/screen_links.h, game/service_links.h). A screen that needs only some of them includes only
/// those. What it does itself ties the parts together: loading, creating and restoring the game, and the run's start,
/// pause and quit. The rest of its sources are in game/hub/, one for each heading below.
///
/// A callback may run many frames later: wrap one that uses a component in that component's Bound().
class GameManager : public MonoSingleton<GameManager>,
                    public BuildSwitches,
                    public cPlayState,
                    public GameGrowth,
                    public GameLobby,
                    public GameStages,
                    public GameOnlineResults,
                    public GameLeaderboard,
                    public GameDaily,
                    public GameDeviceSettings {
    // Made first: the references below are to what they hold.
    std::unique_ptr<GameSaving> SavingPart;
    std::unique_ptr<GameEconomy> EconomyPart;
    std::unique_ptr<GameQuests> QuestPart;
    std::unique_ptr<GameCovers> CoverPart;
    std::unique_ptr<GameTutorials> TutorialPart;
    std::unique_ptr<GameReports> ReportPart;
    std::unique_ptr<GameGoods> GoodsPart;
    std::unique_ptr<GameAttendance> AttendancePart;
    std::unique_ptr<GameDraws> DrawPart;
    std::unique_ptr<std::optional<cWeaponData>> LentWeapon;

public:
    using Action = std::function<void()>;
    using RewardCallback = std::function<void(const RewardList&)>;

    GameManager();
    ~GameManager() override;

    // ---- State

    cGameData& GameData;  ///< GameSaving's. A load or a restore assigns to it, so a reference to it stays good.
    cGameSetting& GameSettingData;

    // The state of play, curGameState and the rest, is the part cPlayState.
    bool FriendMatchToast = false;                 ///< A join by friend code is pending.
    std::optional<cWeaponData>& ExperienceWeapon;  ///< Lent for the trial mode.
    std::string Country = "KR";                    ///< Two capitals.

    // GameEconomy's.
    std::vector<cCustomPackageSlotRecord>& CustomSlotRecords;
    nDataTables::cRewardData& OfferwallReward;  ///< Waits to be collected; IT_None when nothing does.
    // GameGoods's.
    std::vector<int>& RecommendPackageDisplayList;
    DateTime& RecommendPackageTime;

    // ---- Loading and saving

    /// Loads or creates the saved game and applies what fell due while the game was closed.
    void InitGameData();
    /// Puts a game read from the cloud in the place of the current one, and saves it.
    void RestoreGameData(cGameData backup);
    /// Has the game saved when this frame ends, once however often it is asked, and written off the game's thread.
    void SaveGameData();
    /// Saves now, waits for the disk, and gives the saved text, which is empty if the game could not be enciphered.
    std::string SaveGameDataImmeadiate();
    void SaveGameSetting();

    /// What the title tells the player of the stored data: GameSaving's.
    using SaveTrouble = ::SaveTrouble;
    std::deque<SaveTrouble>& SaveTroubles;
    /// Why a save failed, for the player, in the language in force.
    static std::string SaveFailureCause(int cause);

    // ---- Settings, notifications and tutorials

    // GameDeviceSettings' names are the hub's own, as a base; a screen that needs nothing else of the hub includes
    // game/device_settings.h.

    // GameTutorials', whose header a screen includes that needs nothing else of the hub.
    bool& isTutorial;
    bool GetTutoState(int idx);
    void SetTutoState(int idx);
    bool PlayTuto(int idx, Action callback = {});
    bool GetInGameTutoState(int idx);
    void SetInGameTutoState(int idx);

    // ---- The lobby: GameLobby's names are the hub's own, as a base; a screen that needs nothing else of the hub
    // includes game/lobby.h.

    // ---- Covers and scene changes

    // GameCovers', whose header a screen includes that needs nothing else of the hub. The hub holds their objects.
    static constexpr float SceneChangeFadeTime = 1;

    bool& isLockedScreen;
    bool& isSceneBlinded;
    engine::Handle<engine::Object> CheatPanel;  ///< Empty outside QA mode.

    void SetBlock(bool on);
    void SetBlackScreen(bool on);
    void SetBlind(bool show, float fadeTime, Action callback = {});
    void SetBlindWith(bool show, float fadeTime, const Action& startCallback, Action endCallback);
    void ChangeScene(const std::string& sceneName);
    void ChangeSceneAsync(const std::string& sceneName);

    // ---- Energy and the daily reset: GameDaily's names are the hub's own, as a base.

    // ---- Items

    // GameEconomy's, which tells what each does; a screen that needs nothing else of the hub includes its header.
    int GetItemAmount(eItemType type) const;
    bool CheckItem(eItemType type, int need) const;
    void AddItem(eItemType type, int amount);
    void AddItem(const nDataTables::cRewardData& reward);
    void AddItems(const RewardList& rewards);
    bool UseItem(eItemType type, int amount);
    bool UseItem(eCharacterType character, eItemType type, int amount);
    int GetTotalWeaponPieceItem(eItemType piece) const;
    int GetTotalCharacterPieceItem(eItemType piece) const;
    int GetExchangeItemAmount(const RewardList& needItemList) const;

    // ---- Growth: GameGrowth's names are the hub's own, as a base; a screen that needs nothing else of the hub
    // includes game/growth.h.

    // ---- Goods: GameGoods', whose header a screen includes that needs nothing else of the hub.

    bool BuyGoods(int idx, RewardCallback callback = {}) { return BuyGoods(idx, 1, std::move(callback)); }
    bool BuyGoods(int idx, int amount, RewardCallback callback);
    bool BuyGoods(int idx, int amount, const RewardList& addItemList, RewardCallback callback);
    void RestoreGoods(int goodsIdx);
    void RestoreGoods(std::function<void(int goodsIdx)> callback);
    bool IsPurchasable(const cShop_Goods& goods);
    bool IsOffered(const cShop_Goods& goods) const;
    std::vector<const cPackage_Attribute*> RecommendedPackages();

    // ---- Draws: GameDraws', whose header a screen includes that needs nothing else of the hub.

    using DrawCallback = std::function<void(const std::vector<cDrawData>&)>;
    void DrawItem(eDrawSystemType type, int count, DrawCallback callback);
    cDrawData DrawSystem(eDrawSystemType type);
    const cDraw_Level& UpdateDrawLevelData(eDrawSystemType type);

    // ---- Quests

    // GameQuests', whose header a screen includes that needs nothing else of the hub.
    engine::Event<int>& OnClearStageQuest;  ///< A mission of the running battle, by quest index.
    engine::Event<eQuestCategoryType>& OnClearQuest;
    std::set<int>& EnabledQuestList;  ///< Only these quests make progress.

    /// A claim gives false, and changes nothing, unless it is due. What it grants is merged into `rewardList`.
    bool ReceiveQuestReward(int idx, RewardList* rewardList = nullptr);
    bool ReceiveAchievementReward(int idx, RewardList* rewardList = nullptr);
    /// The callback runs when the reward popup closes.
    bool GetMainQuestCompleteReward(int chapter, Action callback = {});
    bool GetDailyQuestCompleteReward();
    void EnablePackageQuest();

    // ---- Stage missions and stage rewards: GameStages' names are the hub's own, as a base; a screen that needs
    // nothing else of the hub includes game/stages.h.

    // GameQuests' mission indices, and its count of stars: 0 to 3 for a stage, and an area of 0 for all.
    static int GetStageQuestIdx(int stageIdx, int order);
    static int GetDefenseQuestIdx(int stageIdx);
    int GetStageQuestClearCnt(int stageIdx) const;
    int GetAreaQuestClearCnt(int areaIdx) const;
    int GetTotalStageQuestClearCnt() const { return GetAreaQuestClearCnt(0); }
    bool GetDefenseQuestClearCnt(int stageIdx) const;

    // ---- Attendance: GameAttendance's, whose header a screen includes that needs nothing else of the hub.

    void GetAttendanceReward(const cAttendanceType_Reward& data, bool addReward);

    // ---- Online results and the leaderboard: GameOnlineResults' and GameLeaderboard's names are the hub's own, as
    // bases; a screen that needs nothing else of the hub includes game/online_results.h or game/leaderboard.h.

    // ---- Counters, and reports of what the player did: GameReports', whose header a screen includes that needs
    // nothing else of the hub.

    int GetRecordData(eRecordDataType type) const;
    void SetRecordData(eRecordDataType type, int value);
    void AddRecordData(eRecordDataType type, int amount);

    void UAT_PlayCount();
    void UAT_ZombieKillCount(ZOMBIE_TYPE zombieType, eKillType killType, eWeaponGroupType weaponGroupType, int cnt);
    void UAT_MaxMultiKillCount(int killCount);
    void UAT_MaxComboKillCount(int killCount);
    void UAT_DestoryExplosivesCount();
    void UAT_UseActiveSkill(eCharacterType characterType);

    void UAT_StageClearCount(int stageIdx, int clearSec);
    void UAT_KeepHp_StageClearCount(int keepHPRate);
    void UAT_ShotLimit_StageClearCount(int shotCount);
    void UAT_ReloadLimit_StageClearCount(int reloadCount);
    void UAT_SaveNPCCount(int npcCount);
    void UAT_StageType_ClearCount(eScenarioStageType scenarioStageType);
    void UAT_StageLoseCount(int stageIdx);

    void UAT_StageSweepCount();
    void UAT_StageSweepSuccessCount();
    void UAT_StageSweepFailCount();
    void UAT_SlotmachinePlay();
    void UAT_ViewAdsCount();

protected:
    void Initialize() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    friend class GameAttendance;
    friend class GameCovers;
    friend class GameDaily;
    friend class GameDraws;
    friend class GameEconomy;
    friend class GameGoods;
    friend class GameGrowth;
    friend class GameQuests;
    friend class GameReports;
    friend class GameStages;
    friend class GameOnlineResults;
    friend GameQuests& QuestBook();
    friend GameCovers& Covers();
    friend GameTutorials& Tutorials();
    friend GameReports& Reports();
    friend GameGoods& Goods();
    friend GameAttendance& Attendance();
    friend GameDraws& Draws();
    friend GameSaving& Saving();
    friend GameEconomy& Economy();

    void LateUpdate() override;

    // Loading and saving
    void LoadGameSetting();
    /// Begins a new game, with the test items if they are wanted, and saves it.
    void CreateGameData();
    /// Tells the player once that saving fails, and once it works again.
    void WatchSaving();
    void InitDefenseDataCheck();
    void InitUpdateCheck();

    // Quests: GameQuests does them.
    void InitQuestList();
    void ResetDailyQuest();
    RewardList GrantRewardList(int rewardIdx, RewardList* mergeInto = nullptr);

    engine::Handle<engine::Object> LockScreen;
    engine::Handle<ui::Group> LoadingGroup;
    engine::Handle<Localizer> LoadingTipText;
    /// The cover's words, seen only while the cover below them is whole, so that they never blend with the scene's.
    engine::Handle<ui::Group> LoadingTextGroup;
    engine::Handle<engine::Object> BlackScreen;
    FIELDS(LockScreen, LoadingGroup, LoadingTipText, LoadingTextGroup, BlackScreen, CheatPanel)
};
