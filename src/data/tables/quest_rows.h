#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(ZOMBIE_TYPE)
ENUM_DECLARATION(eBattleModeTierType)
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eDrawSystemType)
ENUM_DECLARATION(eGoodsType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eKillType)
ENUM_DECLARATION(eModeType)
ENUM_DECLARATION(eNaviPositionType)
ENUM_DECLARATION(eQuestCategoryType)
ENUM_DECLARATION(eRecordDataType)
ENUM_DECLARATION(eScenarioStageType)
ENUM_DECLARATION(eShopType)
ENUM_DECLARATION(eUserActionType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponRarityType)
ENUM_DECLARATION(eWeaponType)

struct cAchievement_Group;
struct cMainQuest_Quest;
struct cQuest_Attribute;
struct cReward;
struct cScenario_Stage;

/// One step of an achievement.
struct cAchievement_Attribute {
    int AchievementIDX = 0;
    int AchievementGroupIDX = 0;
    int AchievementStep = 0;
    eRecordDataType RecordDataType{};
    int PurposeCount = 0;
    int RewardIDX = 0;
    FIELDS(AchievementIDX, AchievementGroupIDX, AchievementStep, RecordDataType, PurposeCount, RewardIDX)

    auto Key() const { return std::tie(AchievementGroupIDX, AchievementStep); }
    static auto References();
};

/// An achievement.
struct cAchievement_Group {
    int AchievementGroupIDX = 0;
    int AchievementName = 0;
    int AchievementExplain = 0;
    int OrderID = 0;
    FIELDS(AchievementGroupIDX, AchievementName, AchievementExplain, OrderID)

    auto Key() const { return std::tie(AchievementGroupIDX); }
    static auto References();
};

/// The bonus for finishing the day's quests. Only the first row counts.
struct cDailyQuest_Attribute {
    eQuestCategoryType QuestCategoryType{};
    int NeedPoint = 0;
    int PointRewardIDX = 0;
    FIELDS(QuestCategoryType, NeedPoint, PointRewardIDX)

    auto Key() const { return std::tie(QuestCategoryType); }
    static auto References();
};

/// An event: a book of quests that opens when a counter reaches PurposeCount.
struct cEventQuest_Attribute {
    eQuestCategoryType QuestCategoryType{};
    eRecordDataType OpenCondition{};
    int PurposeCount = 0;
    std::string PrefabName;
    std::string ImageName;
    int QuestTapName = 0;
    int QuestCategoryName = 0;
    int QuestCategoryExplain = 0;
    int ProgressCondition = 0;
    int LimitTimeDay = 0;  ///< Length of its period. 0 shows no countdown.
    FIELDS(QuestCategoryType, OpenCondition, PurposeCount, PrefabName, ImageName, QuestTapName, QuestCategoryName,
           QuestCategoryExplain, ProgressCondition, LimitTimeDay)

    auto Key() const { return std::tie(QuestCategoryType); }
    static auto References();
};

/// A chapter of the main quests.
struct cMainQuest_Chapter {
    int ChapterIDX = 0;
    int ChapterClearRewardIDX = 0;
    FIELDS(ChapterIDX, ChapterClearRewardIDX)

    auto Key() const { return std::tie(ChapterIDX); }
    static auto References();
};

/// A quest of a chapter.
struct cMainQuest_Quest {
    int ChapterIDX = 0;
    int QuestIDX = 0;
    FIELDS(ChapterIDX, QuestIDX)

    auto Key() const { return std::tie(ChapterIDX, QuestIDX); }
    static auto References();
};

/// A quest of any book. From ModeType on, the columns filter the actions it counts; 0 means any.
struct cQuest_Attribute {
    int QuestIDX = 0;
    eQuestCategoryType QuestCategoryType{};
    eUserActionType UserActionType{};
    eRecordDataType MatchData{};  ///< The saved counter that it follows, if any.
    int ActionCount = 0;          ///< The count that clears it.
    int PurposeCount = 0;         ///< A limit that each action must meet: seconds, shots, percent...
    eModeType ModeType{};
    int StageIDX = 0;
    eScenarioStageType ScenarioStageType{};
    ZOMBIE_TYPE ZombieType{};
    eKillType KillType{};
    eWeaponGroupType WeaponGroupType{};
    eWeaponRarityType WeaponRarityType{};
    eWeaponType WeaponType{};
    eItemType ItemType{};
    eDrawSystemType DrawSystemType{};
    eShopType ShopType{};
    eGoodsType GoodsType{};
    eCharacterType CharacterType{};
    eQuestCategoryType TargetQuestCategoryType{};
    eBattleModeTierType BattleModeTierType{};
    eNaviPositionType NaviPositionType{};
    int RewardIDX = 0;
    std::string QuestIcon;
    int QuestName = 0;
    int QuestExplain = 0;  ///< Key in "quest".
    bool UseProgressInfo = false;
    int OrderID = 0;
    FIELDS(QuestIDX, QuestCategoryType, UserActionType, MatchData, ActionCount, PurposeCount, ModeType, StageIDX,
           ScenarioStageType, ZombieType, KillType, WeaponGroupType, WeaponRarityType, WeaponType, ItemType,
           DrawSystemType, ShopType, GoodsType, CharacterType, TargetQuestCategoryType, BattleModeTierType,
           NaviPositionType, RewardIDX, QuestIcon, QuestName, QuestExplain, UseProgressInfo, OrderID)

    auto Key() const { return std::tie(QuestIDX); }
    static auto References();
};

}  // namespace nDataTables
