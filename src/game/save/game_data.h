#pragma once

#include <map>

#include "engine/core/ordered_map.h"
#include "engine/core/reflect.h"
#include "foundation/date_time.h"
#include "game/save/records.h"

// The saved game holds these values and saves them by name; code that names a member includes the enum's header.
namespace nDataTables {
ENUM_DECLARATION(eAttendanceType)
ENUM_DECLARATION(eBattleModeTierType)
ENUM_DECLARATION(eDrawSystemType)
ENUM_DECLARATION(eWeaponGroupType)
}  // namespace nDataTables

using Loadout = engine::OrderedMap<eWeaponGroupType, eWeaponType>;  ///< WT_None is an empty slot.
using ItemAmounts = engine::OrderedMap<eItemType, int>;

/// The first weapon of a group: it fills a slot whose weapon the tables no longer hold, and comes with a mode that
/// opens.
eWeaponType FirstWeaponOf(eWeaponGroupType group);

// ---- The records that hold a date: the daily reset and the calendars. They stand here, beside the other dates of
// the saved game, so that the records of game/save/records.h need no clock.

/// How many quests of a chapter, or of today, have been claimed.
struct cQuestCompleteRecord : cPurposeData {
    DateTime LastCheckTime = NeverSet;  ///< The daily reset up to which today's state holds.
    int ChapterIdx = 0;
    FIELDS(LastCheckTime, ChapterIdx, Count, MaxCount, isReceived)
};

/// One calendar. Count is the days played in this cycle, MaxCount the cycle's length.
struct cAttendanceRecord : cPurposeData {
    bool isAllCheck() const;
    bool isAllReceive() const;

    eAttendanceType AttType{};
    DateTime LastCheckTime = NeverSet;
    std::vector<cPurposeData> AttList;  ///< One a day; clear once the day is marked.
    FIELDS(AttType, LastCheckTime, AttList, Count, MaxCount, isReceived)
};

struct cDrawRecord {
    eDrawSystemType DrawType{};
    int Count = 0;  ///< Since the last daily reset.
    DateTime ReDrawTime = NeverSet;
    FIELDS(DrawType, Count, ReDrawTime)
};

struct cGoodsRecord {
    int Idx = 0;
    int BuyCount = 0;
    bool IsCountReset = false;
    DateTime RePurchaseTime = NeverSet;
    bool GetBonus = false;  ///< The first-purchase bonus has been given.
    FIELDS(Idx, BuyCount, IsCountReset, RePurchaseTime, GetBonus)
};

/// The saved game. Anyone may read it; items, growth and progress change only through GameManager, which keeps the
/// counters and quests in step and has the change saved.
class cGameData {
public:
    static constexpr int NoRestore = -1;
    static constexpr int DefenseStageBase = 1000;  ///< Defense stages are numbered from one above this.

    cGameData();

    /// Fills a freshly constructed record for a new game.
    void Init();
    /// After a load: derives everything that is not saved.
    void CalcStatus();
    /// Replaces each equipped weapon that the tables no longer hold by the first of its group.
    void Migration();
    /// Brings a loaded record within what the tables hold, so that no look-up can fail on it later. True when
    /// something had to be changed.
    bool Repair();

    // ---- Counters. One that was never written reads 0.

    int GetRecordData(eRecordDataType type) const;
    void SetRecordData(eRecordDataType type, int count);
    void AddRecordData(eRecordDataType type, int count);

    // ---- Inventory

    int GetItemAmount(eItemType type) const;
    void AddItem(eItemType type, int amount);
    /// False, and nothing changes, when less is held.
    bool SubItem(eItemType type, int amount);
    /// Deciphered afresh; empty when the inventory text is unreadable.
    ItemAmounts GetInventory() const;
    bool IsInventoryReadable() const;
    /// After a load: repairs amounts that do not fit, describing each in `repairs`. False when the inventory text
    /// cannot be read at all.
    bool RepairInventory(std::vector<std::string>& repairs);
    /// For an inventory that cannot be read: takes the one of `earlier`, an earlier save of this game, if that can be
    /// read, and otherwise begins an empty one.
    void ReplaceInventory(const cGameData* earlier, std::vector<std::string>& repairs);
    int Energy() const;
    int PVPTicket() const;

    // ---- Equipment. A weapon is null when its slot is empty.

    const cCharData& PVEChar() const { return CharDic.at(PVECharType); }
    const cCharData& PVPChar() const { return CharDic.at(PVPCharType); }
    const cCharData& DEFChar() const { return CharDic.at(DEFCharType); }
    const cWeaponData* GetPVEWeapon(eWeaponGroupType group) const { return Equipped(PVEWeapon, group); }
    const cWeaponData* GetPVPWeapon(eWeaponGroupType group) const { return Equipped(PVPWeapon, group); }
    const cWeaponData* GetDEFWeapon(eWeaponGroupType group) const { return Equipped(DEFWeapon, group); }

    // ---- Records kept in lists. One that is missing is appended in its starting state.

    cGoodsRecord& GoodsRecordOf(const cShop_Goods& goods);
    cDrawRecord& DrawRecordOf(eDrawSystemType type);
    cAreaRewardRecord& AreaRewardRecordOf(int area);
    cQuestCompleteRecord& ChapterRecordOf(int chapter);
    /// Null for a calendar that the tables lack.
    cAttendanceRecord* FindAttendanceRecord(eAttendanceType type);

    // ---- Identity and profile

    DateTime CreatedTime = NeverSet;
    DateTime LastSavedTime = NeverSet;
    DateTime BackupTime = NeverSet;  ///< GameConst::StandardTime until the first cloud backup.
    bool isGDPR = false;             ///< Consent was given under the one regime...
    bool isCCPA = false;             ///< ...or the other.
    std::string UserId;              ///< The Base64 text of a GUID's 16 bytes.
    cPlayerData PlayerData;

    // ---- What is owned and equipped

    eCharacterType PVECharType{};
    Loadout PVEWeapon;
    eCharacterType PVPCharType{};
    Loadout PVPWeapon;
    eWeaponGroupType PVPMainWeaponGroupType;  ///< WGT_AR at first.
    eCharacterType DEFCharType{};
    Loadout DEFWeapon;
    engine::OrderedMap<eCharacterType, cCharData> CharDic;
    engine::OrderedMap<eWeaponType, cWeaponData> WeaponDic;
    DateTime EnergyChargeTime = NeverSet;  ///< When the next point is due, while energy is below its cap.

    // ---- Shops and draws

    std::vector<cGoodsRecord> GoodsBuyRecord;
    std::vector<cDrawRecord> DrawRecord;
    bool Today_Draw_Confirm = false;
    bool DrawGuideSetup = false;
    bool isRemoveAds = false;
    int RestoreIdx = NoRestore;  ///< Goods that were paid for at the store and wait to be restored.

    // ---- Stages, quests and attendance

    std::vector<int> ClearStageList;
    std::vector<int> ClearDefenseList;
    std::vector<int> FirstClearDisp;  ///< Always empty.
    std::vector<cAreaRewardRecord> AreaRewardRecord;
    cQuestRecord ScenarioRepeatClearRewadRecord;  ///< Its QuestIdx is the current RepeatRewardIDX.
    int MainQuestChapterIdx = 0;
    std::vector<cQuestCompleteRecord> MainQuestCompleteRecord;
    cQuestCompleteRecord DailyQuestCompleteRecord;
    std::map<int, cQuestRecord> QuestRecord;              ///< By QuestIDX; every quest row has one.
    std::map<int, cAchievementRecord> AchievementRecord;  ///< By AchievementGroupIDX.
    std::vector<cAttendanceRecord> AttendanceRecord;

    // ---- Online battles

    eBattleModeTierType PVPTierType;  ///< BMTT_1 at first.
    int PVPTrophy = 0;
    std::vector<cPVPRecord> PVPRecord;  ///< Oldest first.
    cPVPMatch PVPMatchData;
    bool isFriendMatch = false;  ///< While set, nothing costs and nothing counts.
    std::vector<cRankingPost> RankingPosts;  ///< Not yet taken by the board, oldest first.

    // ---- What the player has seen and unlocked

    std::map<int, bool> InGameTutorialState;
    std::map<int, bool> TutorialState;
    bool isPVPUnlock = false;
    bool isDEFUnlock = false;
    bool KD_frist_Main_Menu = false;
    bool KD_frist_PVE_Mode = false;
    bool KD_frist_PVP_Mode = false;
    bool KD_frist_Draw_Menu = false;
    bool KD_frist_Defense_Mode = false;
    bool See_Review_Popup = false;
    bool CrossBannerCheck = true;   ///< The cross-promotion button has not been pressed yet.
    bool DefenseOpenReward = true;  ///< Still to be taken.
    bool NewContentReward = true;   ///< Still to be given; set again by every new version.
    std::string UpdateCheck;        ///< The version of the last start.

private:
    const cWeaponData* Equipped(const Loadout& loadout, eWeaponGroupType group) const;
    void InitCharacters();
    void InitWeapons();
    void LoadInventory();
    void StoreInventory();

    ItemAmounts Inventory;   ///< A working copy of...
    std::string _Inventory;  ///< ...the enciphered text, which is what counts.
    std::map<eRecordDataType, int> DataRecord;

    FIELDS(CreatedTime, LastSavedTime, BackupTime, isGDPR, isCCPA, UserId, PlayerData, PVECharType, PVEWeapon,
           PVPCharType, PVPWeapon, PVPMainWeaponGroupType, PVPTierType, PVPTrophy, DEFCharType, DEFWeapon, CharDic,
           WeaponDic, _Inventory, EnergyChargeTime, GoodsBuyRecord, DrawRecord, ClearStageList, AreaRewardRecord,
           FirstClearDisp, ClearDefenseList, MainQuestChapterIdx, MainQuestCompleteRecord, DailyQuestCompleteRecord,
           QuestRecord, AchievementRecord, ScenarioRepeatClearRewadRecord, AttendanceRecord, DataRecord, PVPRecord,
           InGameTutorialState, TutorialState, isPVPUnlock, isDEFUnlock, PVPMatchData, KD_frist_Main_Menu,
           KD_frist_PVE_Mode, KD_frist_PVP_Mode, KD_frist_Draw_Menu, KD_frist_Defense_Mode, Today_Draw_Confirm,
           See_Review_Popup, DrawGuideSetup, isRemoveAds, RestoreIdx, isFriendMatch, CrossBannerCheck,
           DefenseOpenReward, NewContentReward, UpdateCheck, RankingPosts)
};
