/*
 * Defines the plain rows that describe stages, what happens in them and what they pay. A
 * cScenario_Stage row is the hub: its indexes lead to a win condition, speeches and a reward, and
 * its ScenarioPatternIDX to the player, civilian and zombie scripts that carry the same text. Each
 * row builds its Key() with std::tie, which holds references to the row's own fields, so a key
 * must not outlive its row. Adding or renaming a column means changing the field, FIELDS and,
 * where it takes part, Key() together.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

// Some of these enums are declared in the other row headers too, so a source file that includes
// several of them meets the same declaration more than once.
ENUM_DECLARATION(MOVE_CONDITION_TYPE)
ENUM_DECLARATION(RESPAWN_MAKE_TYPE)
ENUM_DECLARATION(ZOMBIE_ATK_TARGET)
ENUM_DECLARATION(ZOMBIE_RESPAWN_CONDITION_TYPE)
ENUM_DECLARATION(eCharacterImgPositionType)
ENUM_DECLARATION(eScenarioStageType)
ENUM_DECLARATION(eStageClearConditionType)
ENUM_DECLARATION(eWeaponGroupType)

struct cNPC_Attribute;
// The reward rows are only named here; code that reads their fields must include reward_rows.h.
struct cReward;
struct cReward_Custom;
struct cReward_Random;
struct cStage_Clear;
struct cStage_EventScene;
struct cStage_ZombieScenario;
struct cZombie_Attribute;
struct cZombie_Group_Index;

/// A stream of zombies within a defense wave.
struct cDefense_Pattern {
    // Key() stops at the wave, so two streams of the same wave have equal keys. A key here stands
    // for a group of rows, not for one.
    std::string DefensePatternIDX;
    int Wave_Index = 0;
    int Zombie_Group_Index = 0;
    int RespawnPointIDX = 0;
    // With a count of 3, a start of 10 and a delay of 2, the zombies come at 10, 12 and 14 seconds
    // into the wave.
    int ZombieCount = 0;
    float RespawnStartTime = 0;  ///< Seconds into the wave.
    float RespawnDelayTime = 0;  ///< Seconds between zombies.
    RESPAWN_MAKE_TYPE RespawnActionType{};
    ZOMBIE_ATK_TARGET AttackTargetType{};
    int UseWarningMsg = 0;
    float WarningMsgDelayTime = 0;
    FIELDS(DefensePatternIDX, Wave_Index, Zombie_Group_Index, RespawnPointIDX, ZombieCount, RespawnStartTime,
           RespawnDelayTime, RespawnActionType, AttackTargetType, UseWarningMsg, WarningMsgDelayTime)

    auto Key() const { return std::tie(DefensePatternIDX, Wave_Index); }
    // The return type is deduced, so a source file must see the definition before it can call
    // this; the declaration alone does not compile in a call.
    static auto References();
};

/// A chest that an area's stars open.
struct cScenario_AreaClearReward {
    int AreaIDX = 0;
    // Part of the key, so one area can hold several chests: counts 5, 10 and 15 in area 3 give the
    // keys (3, 5), (3, 10) and (3, 15).
    int ClearStageQuestCount = 0;
    int RewardIDX = 0;
    FIELDS(AreaIDX, ClearStageQuestCount, RewardIDX)

    auto Key() const { return std::tie(AreaIDX, ClearStageQuestCount); }
    static auto References();
};

/// An area's name and picture.
struct cScenario_AreaDisplay {
    int AreaIDX = 0;
    int AreaName = 0;
    std::string BackgroundImg;
    FIELDS(AreaIDX, AreaName, BackgroundImg)

    auto Key() const { return std::tie(AreaIDX); }
};

/// A step in the cycle of rewards for clearing stages.
struct cScenario_RepeatReward {
    int RepeatRewardIDX = 0;
    int NeedActionCount = 0;
    int RewardIDX = 0;
    FIELDS(RepeatRewardIDX, NeedActionCount, RewardIDX)

    auto Key() const { return std::tie(RepeatRewardIDX); }
    static auto References();
};

/// A scenario stage (from 1) or a defense stage (from 1001).
struct cScenario_Stage {
    // The whole key, shared by both kinds of stage. Scenario numbers must therefore stay below
    // 1001, or they would collide with the defense stages.
    int StageIDX = 0;
    int AreaIDX = 0;
    int StageName = 0;  ///< Its number within the area, not a text key.
    eScenarioStageType ScenarioStageType{};
    int StageInfo = 0;  ///< Key in "ui", which takes StageName as {0}.
    std::string BannerImg;
    std::string Scene;
    // Text, so it matches character by character: "1" and "01" are different patterns, and "10"
    // sorts before "9".
    std::string ScenarioPatternIDX;
    int RecommendPower = 0;
    int EasyPower = 0;
    int HardPower = 0;
    int VeryHardPower = 0;
    eWeaponGroupType WeaponGroupSlot1{};
    eWeaponGroupType WeaponGroupSlot2{};
    int StageClearIDX = 0;
    float ZombieATKRate = 0;
    float ZombieHPRate = 0;
    float BossATKRate = 0;
    float BossHPRate = 0;
    float NPCHPRate = 0;
    int GrenadeDmg = 0;
    int GasCylinderDmg = 0;
    int PlayerExp = 0;
    int CharacterExp = 0;
    int ClearRewardIDX = 0;
    // Picks all the cStage_EventScene rows with this EventSceneIDX, which make up one speech.
    int StartEventSceneIDX = 0;  ///< 0: no speech.
    int ClearEventSceneIDX = 0;
    bool UseFirstClearReward = false;
    FIELDS(StageIDX, AreaIDX, StageName, ScenarioStageType, StageInfo, BannerImg, Scene, ScenarioPatternIDX,
           RecommendPower, EasyPower, HardPower, VeryHardPower, WeaponGroupSlot1, WeaponGroupSlot2, StageClearIDX,
           ZombieATKRate, ZombieHPRate, BossATKRate, BossHPRate, NPCHPRate, GrenadeDmg, GasCylinderDmg, PlayerExp,
           CharacterExp, ClearRewardIDX, StartEventSceneIDX, ClearEventSceneIDX, UseFirstClearReward)

    auto Key() const { return std::tie(StageIDX); }
    static auto References();
};

/// What wins a stage.
struct cStage_Clear {
    // weapon_rows.h names this type as well, so a change to it can reach beyond the scenario
    // stages.
    int StageClearIDX = 0;
    eStageClearConditionType StageClearConditionType{};
    int PurposeZombieType = 0;  ///< A ZombieIDX.
    int ZombieKillCount = 0;
    int LimitTimeSec = 0;
    // With ZombieKillCount 30 and LimitTimeSec 90, a text such as "Kill {0} in {1} s" reads "Kill
    // 30 in 90 s".
    int StageClearTypeString = 0;  ///< Key in "ui": {0} kills, {1} seconds.
    FIELDS(StageClearIDX, StageClearConditionType, PurposeZombieType, ZombieKillCount, LimitTimeSec,
           StageClearTypeString)

    auto Key() const { return std::tie(StageClearIDX); }
    static auto References();
};

/// A line of a story speech. Texts are keys in "ui".
struct cStage_EventScene {
    int EventSceneIDX = 0;
    // Tells apart the lines of one speech: scene 5 with three lines has the keys (5, 1), (5, 2)
    // and (5, 3).
    int OrderID = 0;
    std::string BackGroundImg;
    eCharacterImgPositionType CharacterImgPositionType{};
    std::string CharacterImg;
    int CharacterName = 0;
    int CharacterDialogue = 0;
    FIELDS(EventSceneIDX, OrderID, BackGroundImg, CharacterImgPositionType, CharacterImg, CharacterName,
           CharacterDialogue)

    auto Key() const { return std::tie(EventSceneIDX, OrderID); }
    static auto References();
};

/// A civilian of a pattern.
struct cStage_NPC {
    std::string ScenarioPatternIDX;
    // Identifies the civilian within the pattern, and is what cStage_NPCScenario refers to. NPCIDX
    // is not in the key, so the same NPCIDX may appear twice in a pattern under different order
    // numbers, each with its own path.
    int NPCOrderID = 0;
    int NPCIDX = 0;
    FIELDS(ScenarioPatternIDX, NPCOrderID, NPCIDX)

    auto Key() const { return std::tie(ScenarioPatternIDX, NPCOrderID); }
    static auto References();
};

/// A step of a civilian's path.
struct cStage_NPCScenario {
    std::string ScenarioPatternIDX;
    int NPCOrderID = 0;
    // Last part of the key, so it needs to be unique only within one civilian's path; another
    // civilian of the pattern can use the same numbers.
    int ScenarioOder = 0;
    MOVE_CONDITION_TYPE MoveConditionType{};
    int MoveConditionTypeV1 = 0;
    int MoveConditionTypeV2 = 0;
    std::string StandByAni;
    std::string MoveAni;
    int NPCMovePointIDX = 0;
    float MoveDelayTime = 0;
    float MoveSpeed = 0;
    bool UseAngleChange = false;
    float Angle_Speed = 0;
    FIELDS(ScenarioPatternIDX, NPCOrderID, ScenarioOder, MoveConditionType, MoveConditionTypeV1, MoveConditionTypeV2,
           StandByAni, MoveAni, NPCMovePointIDX, MoveDelayTime, MoveSpeed, UseAngleChange, Angle_Speed)

    auto Key() const { return std::tie(ScenarioPatternIDX, NPCOrderID, ScenarioOder); }
};

/// A step of the player's path.
struct cStage_PlayerScenario {
    std::string ScenarioPatternIDX;
    // The key has no number for a person, unlike the civilians' table: a pattern holds a single
    // player path.
    int ScenarioOder = 0;
    MOVE_CONDITION_TYPE MoveConditionType{};
    int MoveConditionTypeV1 = 0;
    int MoveConditionTypeV2 = 0;
    int PlayerMovePointIDX = 0;
    float MoveDelayTime = 0;
    float MoveSpeed = 0;
    bool UseAngleChange = false;
    float Angle_Speed = 0;
    bool MovingAngleChange = false;
    float MovingAngle_Speed = 0;
    float Control_Block_Time = 0;  ///< Seconds.
    // Since 0 means the default, this column cannot ask for a pitch of exactly 0 degrees, and a
    // value on a later step has no effect.
    float Player_X_value = 0;      ///< Starting pitch in degrees, from the first step. 0 keeps the default.
    FIELDS(ScenarioPatternIDX, ScenarioOder, MoveConditionType, MoveConditionTypeV1, MoveConditionTypeV2,
           PlayerMovePointIDX, MoveDelayTime, MoveSpeed, UseAngleChange, Angle_Speed, MovingAngleChange,
           MovingAngle_Speed, Control_Block_Time, Player_X_value)

    auto Key() const { return std::tie(ScenarioPatternIDX, ScenarioOder); }
};

/// One zombie of a pattern, and what releases it.
struct cStage_ZombieScenario {
    std::string ScenarioPatternIDX;
    // Unique within the pattern. There is no count column as in cDefense_Pattern, so five zombies
    // of the same ZombieIDX take five rows with different numbers here.
    int ScenarioOder = 0;
    int ZombieIDX = 0;
    ZOMBIE_RESPAWN_CONDITION_TYPE ZombieRespawnType{};
    // These two values are floats, while the V1 and V2 of the path tables are ints and cannot hold
    // fractions.
    float ZombieRespawnType_V1 = 0;
    float ZombieRespawnType_V2 = 0;
    RESPAWN_MAKE_TYPE RespawnActionType{};
    int RespawnPointIDX = 0;
    float RespawnDelayTime = 0;
    ZOMBIE_ATK_TARGET AttackTargetType{};
    int UseWarningMsg = 0;  ///< Text key. 0 shows none.
    float WarningMsgDelayTime = 0;
    FIELDS(ScenarioPatternIDX, ScenarioOder, ZombieIDX, ZombieRespawnType, ZombieRespawnType_V1, ZombieRespawnType_V2,
           RespawnActionType, RespawnPointIDX, RespawnDelayTime, AttackTargetType, UseWarningMsg, WarningMsgDelayTime)

    auto Key() const { return std::tie(ScenarioPatternIDX, ScenarioOder); }
    static auto References();
};

/// What a sweep pays. The last row whose need is met applies.
struct cSweep_Level {
    int SweepLevel = 0;
    // Should rise from row to row, because the last row that is met wins. With needs of 0, 10 and
    // 30, a count of 15 meets the first two and the second pays; were the 10 placed after the 30,
    // a count of 40 would get the lower one.
    int NeedStageQuestClearCount = 0;
    // The three indexes belong to different tables, Reward, Reward_Random and Reward_Custom, so
    // equal numbers in them are unrelated. cRewardTable has one lookup for each, and an unknown
    // index gives an empty list.
    int FixRewardIDX = 0;
    int RandomRewardIDX = 0;
    int CustomRewardIDX = 0;
    std::string RandomRewardIcon;
    int RandomRewardName = 0;
    int RandomRewardExplain = 0;
    FIELDS(SweepLevel, NeedStageQuestClearCount, FixRewardIDX, RandomRewardIDX, CustomRewardIDX, RandomRewardIcon,
           RandomRewardName, RandomRewardExplain)

    auto Key() const { return std::tie(SweepLevel); }
    static auto References();
};

}  // namespace nDataTables
