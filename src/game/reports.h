#pragma once

#include "engine/core/reflect.h"

// The reports take and pass these values; code that names a member includes the enum's header.
namespace nDataTables {
ENUM_DECLARATION(ZOMBIE_TYPE)
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eDrawSystemType)
ENUM_DECLARATION(eGoodsType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eKillType)
ENUM_DECLARATION(eQuestCategoryType)
ENUM_DECLARATION(eRecordDataType)
ENUM_DECLARATION(eScenarioStageType)
ENUM_DECLARATION(eShopType)
ENUM_DECLARATION(eUserActionType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponRarityType)
}  // namespace nDataTables

using namespace nDataTables;

class GameManager;
struct cWeaponData;

/// GameManager's part for the reports of what the player did and the counters they keep. Each report updates its
/// counters and advances the quests that it fits. Counters and quests stand still during a friend match and in the
/// trial mode. GameManager has these names too, and hands them on to this.
class GameReports {
public:
    explicit GameReports(GameManager& hub) : Hub(hub) {}

    int GetRecordData(eRecordDataType type) const;
    /// The counters of best results are only ever raised.
    void SetRecordData(eRecordDataType type, int value);
    void AddRecordData(eRecordDataType type, int amount);
    bool IsCounting() const;

    // In battle
    void UAT_PlayCount();
    void UAT_ZombieKillCount(ZOMBIE_TYPE zombieType, eKillType killType, eWeaponGroupType weaponGroupType, int cnt);
    void UAT_MaxMultiKillCount(int killCount);
    void UAT_MaxComboKillCount(int killCount);
    void UAT_DestoryExplosivesCount();
    void UAT_UseActiveSkill(eCharacterType characterType);

    // At the end of a stage
    void UAT_StageClearCount(int stageIdx, int clearSec);
    void UAT_KeepHp_StageClearCount(int keepHPRate);  ///< In percent.
    void UAT_ShotLimit_StageClearCount(int shotCount);
    void UAT_ReloadLimit_StageClearCount(int reloadCount);
    void UAT_SaveNPCCount(int npcCount);
    void UAT_StageType_ClearCount(eScenarioStageType scenarioStageType);
    void UAT_StageLoseCount(int stageIdx);
    void UAT_MaxClearStage();
    void UAT_StageMissionClearCount();

    // Items and shops
    void UAT_UseItem(eCharacterType characterType, eItemType itemType, int cnt);
    void UAT_GetItemCount(eItemType itemType, int amount);
    void UAT_GetWeaponPieceCount(eWeaponRarityType weaponRarityType, int amount);
    void UAT_BuyGoodsCount(eShopType shopType, eGoodsType goodsType, int amount);
    void UAT_IAPBuyCount();
    void UAT_DrawCount(eDrawSystemType drawSystemType, int count);

    // In the lobby
    void UAT_DailyLogin();
    void UAT_StageSweepCount();
    void UAT_StageSweepSuccessCount();
    void UAT_StageSweepFailCount();
    void UAT_SlotmachinePlay();
    void UAT_ViewAdsCount();
    void UAT_QuestClearCount(eQuestCategoryType questCategoryType);

    // Growth
    void UAT_PlayerLv();
    void UAT_CharacterLv();
    void UAT_CharacterLvUpCount(eCharacterType characterType, int cnt);
    void UAT_CharacterGrade();
    void UAT_CharacterGradeupCount(eCharacterType characterType);
    void UAT_WeaponLv();
    void UAT_WeaponLvupCount(const cWeaponData& weapon);
    void UAT_WeaponGrade();
    void UAT_WeaponGradeupCount(const cWeaponData& weapon);
    void UAT_GetWeaponCount();

    // Online results
    void UAT_BattleModeWinCount();
    void UAT_BattleModeWinStreakCount(int cnt);
    void UAT_BattleModeTier();
    void UAT_BattleModeTrophy(int amount);
    void UAT_BattleModeMaxTrophy();

private:
    void OnRecordChanged(bool isChanged);
    /// Adds to the counter of all modes, and to the scenario's or the online one where that is the mode.
    void AddByMode(eRecordDataType all, eRecordDataType scenario, eRecordDataType battle, int amount);
    void ReportThreshold(eUserActionType action, int reached);

    GameManager& Hub;
};

/// The running game's.
GameReports& Reports();
