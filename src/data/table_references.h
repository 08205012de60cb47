/*
 * Builds, for each record, a tuple of descriptors that pair member pointers with a target table or
 * a text folder. A call reads no row and looks nothing up; whoever walks the tuple applies the
 * pointers to a row. A plain Names or NamesText binds every row of the record, OrNone frees a
 * default value, When frees the rows that fail its test, and By searches a column other than the
 * key. The return types are deduced, so a caller must have the bodies in view, and inline lets
 * several source files include them.
 */
#pragma once

// What each record declares in `References()`: the columns that name rows of other tables, and texts. The bodies
// stand here, apart from the records, so that only what loads or checks every group sees them (through
// data/data_tables.h); a record's readers and a change here do not meet.

#include <tuple>

#include "data/enums/shop.h"
#include "data/enums/stages.h"
#include "data/references.h"
#include "data/tables/attendance_rows.h"
#include "data/tables/character_rows.h"
#include "data/tables/draw_rows.h"
#include "data/tables/init_rows.h"
#include "data/tables/item_rows.h"
#include "data/tables/player_rows.h"
#include "data/tables/pvp_rows.h"
#include "data/tables/quest_rows.h"
#include "data/tables/reward_rows.h"
#include "data/tables/scenario_rows.h"
#include "data/tables/shop_rows.h"
#include "data/tables/tutorial_rows.h"
#include "data/tables/weapon_rows.h"
#include "data/tables/zombie_rows.h"

namespace nDataTables {

// Neither reward column has OrNone, so a 0 in AdsRewardIDX is looked up as a reward of key 0, not
// taken as "no reward".
inline auto cAttendanceType_Reward::References() {
    return std::tuple{Names<cAttendanceType_Attribute>(&cAttendanceType_Reward::AttendanceType),
                      Names<cReward>(&cAttendanceType_Reward::RewardIDX),
                      Names<cReward>(&cAttendanceType_Reward::AdsRewardIDX)};
}

// PieceItemType may stay at its default for a character without a piece item; the rarity and the
// name may not.
inline auto cCharacter_Attribute::References() {
    return std::tuple{Names<cCharacter_Rarity>(&cCharacter_Attribute::CharacterRarityType),
                      Names<cItem>(&cCharacter_Attribute::PieceItemType).OrNone(),
                      NamesText("name", &cCharacter_Attribute::CharacterNameStringKey)};
}

// The text comes from the "explain" folder, while a character's own name comes from "name".
inline auto cCharacter_Skill::References() {
    return std::tuple{Names<cCharacter_Attribute>(&cCharacter_Skill::CharacterType),
                      NamesText("explain", &cCharacter_Skill::SkillExplain)};
}

// ItemGroup holds a text key too, from the same folder as ItemName.
inline auto cDraw_Display_Data::References() {
    return std::tuple{NamesText("name", &cDraw_Display_Data::ItemName),
                      NamesText("name", &cDraw_Display_Data::ItemGroup)};
}

// DrawIDX is used twice: a level with DrawIDX 7 needs a row that starts with key 7 in
// cDrawSystem_GroupRate and another in cDraw_Display_Data. A new draw must be added to both.
inline auto cDraw_Level::References() {
    return std::tuple{Names<cDrawSystem>(&cDraw_Level::DrawSystemType),
                      Names<cDrawSystem_GroupRate>(&cDraw_Level::DrawIDX),
                      Names<cDraw_Display_Data>(&cDraw_Level::DrawIDX)};
}

inline auto cDrawSystem::References() {
    return std::tuple{Names<cItem>(&cDrawSystem::ItemType).OrNone(), NamesText("name", &cDrawSystem::DrawName),
                      NamesText("name", &cDrawSystem::DrawTableName)};
}

// The two columns form one reference and must keep the order of the target's key. DrawIDX 7 with
// reward type 2 needs a group rate whose key starts with 7, 2, whereas cDraw_Level is content with
// any row that starts with 7.
inline auto cDrawSystem_DetailRate::References() {
    return std::tuple{
        Names<cDrawSystem_GroupRate>(&cDrawSystem_DetailRate::DrawIDX, &cDrawSystem_DetailRate::DrawSystemRewardType),
        Names<cItem>(&cDrawSystem_DetailRate::ItemType).OrNone()};
}

// Without OrNone, a default CharacterType is looked up like any other.
inline auto cInit_Character::References() {
    return std::tuple{Names<cCharacter_Attribute>(&cInit_Character::CharacterType)};
}

// An item type at its default names nothing here, unlike the types of cInit_Character and
// cInit_Weapon.
inline auto cInit_Item::References() {
    return std::tuple{Names<cItem>(&cInit_Item::ItemType).OrNone()};
}

inline auto cInit_Weapon::References() {
    return std::tuple{Names<cWeapon_Attribute>(&cInit_Weapon::WeaponType)};
}

// A goods type that maps to no item leaves ItemType at its default.
inline auto cGoodsItemMapping::References() {
    return std::tuple{Names<cItem>(&cGoodsItemMapping::ItemType).OrNone()};
}

// Name and description share the "goods" folder, so their keys must differ if their texts do.
inline auto cItem::References() {
    return std::tuple{NamesText("goods", &cItem::ItemName), NamesText("goods", &cItem::ItemDescription)};
}

// Each level needs a reward row; 0 is no way to say that a level gives nothing.
inline auto cPlayer_Lv::References() {
    return std::tuple{Names<cReward>(&cPlayer_Lv::RewardIDX)};
}

// The flag column holds the key of a cNationalFlag row, so a flag must be in that table before a
// bot can show it.
inline auto cBot_Display::References() {
    return std::tuple{Names<cNationalFlag>(&cBot_Display::NationalFlagImage)};
}

// Level and grade are checked apart, each paired with its weapon: a slot with weapon 5, level 3
// and grade 2 needs 5, 3 in cWeapon_Stats_Lv and 5, 2 in cWeapon_Stats_Grade. No slot has OrNone,
// so all three must be filled. The main group is sought in the WeaponGroupType column, where one
// weapon of that group is enough.
inline auto cBotDataList::References() {
    return std::tuple{Names<cWeapon_Attribute>(&cBotDataList::MainWeaponGroupType).By("WeaponGroupType"),
                      Names<cCharacter_Stats>(&cBotDataList::CharacterType, &cBotDataList::ChracterLv),
                      Names<cWeapon_Stats_Lv>(&cBotDataList::WeaponSlot1, &cBotDataList::WeaponSlot1Lv),
                      Names<cWeapon_Stats_Grade>(&cBotDataList::WeaponSlot1, &cBotDataList::WeaponSlot1Grade),
                      Names<cWeapon_Stats_Lv>(&cBotDataList::WeaponSlot2, &cBotDataList::WeaponSlot2Lv),
                      Names<cWeapon_Stats_Grade>(&cBotDataList::WeaponSlot2, &cBotDataList::WeaponSlot2Grade),
                      Names<cWeapon_Stats_Lv>(&cBotDataList::WeaponSlot3, &cBotDataList::WeaponSlot3Lv),
                      Names<cWeapon_Stats_Grade>(&cBotDataList::WeaponSlot3, &cBotDataList::WeaponSlot3Grade)};
}

// A WarningAlarm of 0 means no text; the zombie is required in every row.
inline auto cPatternGroup::References() {
    return std::tuple{Names<cZombie_Attribute>(&cPatternGroup::ZombieIDX),
                      NamesText("ui", &cPatternGroup::WarningAlarm).OrNone()};
}

// A lobby names a group of maps, not one map, so the search goes by the group column; one map in
// the group satisfies it.
inline auto cPvpLobby::References() {
    return std::tuple{Names<cPvpMapList>(&cPvpLobby::PvpMapGroupIDX).By("PvpMapGroupIDX")};
}

// One value is matched against the first key column of cPatternGroup, so it can stand for several
// rows that share it.
inline auto cPvpMapList::References() {
    return std::tuple{Names<cPatternGroup>(&cPvpMapList::PvpPatternGroup)};
}

// One tier type is the leading key in three tables. A new tier needs a row in each of them, or its
// reference stays open.
inline auto cTierDatas::References() {
    return std::tuple{Names<cBasicReward>(&cTierDatas::BattleModeTierType),
                      Names<cWinningStreakReward>(&cTierDatas::BattleModeTierType),
                      Names<cWinningStreakRepeat>(&cTierDatas::BattleModeTierType)};
}

// The group row carries the texts, so an achievement reaches its name and explanation through
// AchievementGroupIDX.
inline auto cAchievement_Attribute::References() {
    return std::tuple{Names<cAchievement_Group>(&cAchievement_Attribute::AchievementGroupIDX),
                      Names<cReward>(&cAchievement_Attribute::RewardIDX)};
}

inline auto cAchievement_Group::References() {
    return std::tuple{NamesText("quest", &cAchievement_Group::AchievementName),
                      NamesText("quest", &cAchievement_Group::AchievementExplain)};
}

// PointRewardIDX is a key of cReward, the same table that quests use for their rewards.
inline auto cDailyQuest_Attribute::References() {
    return std::tuple{Names<cReward>(&cDailyQuest_Attribute::PointRewardIDX)};
}

// QuestCategoryType is no key of a quest here but a shared column: the category must occur in at
// least one cQuest_Attribute row.
inline auto cEventQuest_Attribute::References() {
    return std::tuple{Names<cQuest_Attribute>(&cEventQuest_Attribute::QuestCategoryType).By("QuestCategoryType"),
                      NamesText("quest", &cEventQuest_Attribute::QuestTapName),
                      NamesText("quest", &cEventQuest_Attribute::QuestCategoryName),
                      NamesText("quest", &cEventQuest_Attribute::QuestCategoryExplain),
                      NamesText("quest", &cEventQuest_Attribute::ProgressCondition)};
}

// ChapterIDX points from the chapter to its quests, so a chapter needs at least one
// cMainQuest_Quest row whose key starts with it.
inline auto cMainQuest_Chapter::References() {
    return std::tuple{Names<cMainQuest_Quest>(&cMainQuest_Chapter::ChapterIDX),
                      Names<cReward>(&cMainQuest_Chapter::ChapterClearRewardIDX)};
}

// This completes the path from chapter to quest list to the quest's own row, which holds the
// reward and the texts.
inline auto cMainQuest_Quest::References() {
    return std::tuple{Names<cQuest_Attribute>(&cMainQuest_Quest::QuestIDX)};
}

// StageIDX may be 0 for a quest tied to no stage. The reward and both texts are required.
inline auto cQuest_Attribute::References() {
    return std::tuple{
        Names<cReward>(&cQuest_Attribute::RewardIDX), Names<cScenario_Stage>(&cQuest_Attribute::StageIDX).OrNone(),
        NamesText("quest", &cQuest_Attribute::QuestName), NamesText("quest", &cQuest_Attribute::QuestExplain)};
}

// Each of the five slots has its own OrNone, so gaps are allowed: with items in slots 1 and 3
// alone, two references are checked and three name nothing.
inline auto cReward::References() {
    return std::tuple{Names<cItem>(&cReward::RewardItem1).OrNone(), Names<cItem>(&cReward::RewardItem2).OrNone(),
                      Names<cItem>(&cReward::RewardItem3).OrNone(), Names<cItem>(&cReward::RewardItem4).OrNone(),
                      Names<cItem>(&cReward::RewardItem5).OrNone()};
}

inline auto cReward_Custom::References() {
    return std::tuple{Names<cItem>(&cReward_Custom::ItemType).OrNone()};
}

inline auto cReward_Random::References() {
    return std::tuple{Names<cItem>(&cReward_Random::ItemType).OrNone()};
}

// The member has the same name as the target record; the template argument is the table, the
// pointer is this row's column.
inline auto cDefense_Pattern::References() {
    return std::tuple{Names<cZombie_Group_Index>(&cDefense_Pattern::Zombie_Group_Index)};
}

inline auto cScenario_AreaClearReward::References() {
    return std::tuple{Names<cReward>(&cScenario_AreaClearReward::RewardIDX)};
}

inline auto cScenario_RepeatReward::References() {
    return std::tuple{Names<cReward>(&cScenario_RepeatReward::RewardIDX)};
}

// ScenarioPatternIDX is read against one of two tables, by stage type: 12 on a defense stage is a
// cDefense_Pattern, and 12 on any other stage a cStage_ZombieScenario. The clear reward and the
// stage text are required of both kinds.
inline auto cScenario_Stage::References() {
    // A defense stage has waves in place of a clear condition and a story pattern, and its area is no story area.
    const auto story = [](const cScenario_Stage& row) {
        // Must stay the exact opposite of `defense`: if both held for a row, its pattern would
        // have to be in both tables, and if neither did, it would go unchecked.
        return row.ScenarioStageType != eScenarioStageType::SST_Defense;
    };
    const auto defense = [](const cScenario_Stage& row) {
        return row.ScenarioStageType == eScenarioStageType::SST_Defense;
    };
    // When stores a plain function pointer, to which a lambda converts only as long as it captures
    // nothing.
    return std::tuple{Names<cScenario_AreaDisplay>(&cScenario_Stage::AreaIDX).When(story),
                      Names<cStage_Clear>(&cScenario_Stage::StageClearIDX).When(story),
                      Names<cReward>(&cScenario_Stage::ClearRewardIDX),
                      Names<cStage_EventScene>(&cScenario_Stage::StartEventSceneIDX).OrNone(),
                      Names<cStage_EventScene>(&cScenario_Stage::ClearEventSceneIDX).OrNone(),
                      Names<cStage_ZombieScenario>(&cScenario_Stage::ScenarioPatternIDX).When(story),
                      Names<cDefense_Pattern>(&cScenario_Stage::ScenarioPatternIDX).When(defense),
                      NamesText("ui", &cScenario_Stage::StageInfo)};
}

// PurposeZombieType may stay at its default where a condition is about no particular zombie; the
// text is required even then.
inline auto cStage_Clear::References() {
    return std::tuple{Names<cZombie_Attribute>(&cStage_Clear::PurposeZombieType).OrNone(),
                      NamesText("ui", &cStage_Clear::StageClearTypeString)};
}

// Speaker and line are both keys into "ui", not "name" as in the tutorial steps.
inline auto cStage_EventScene::References() {
    return std::tuple{NamesText("ui", &cStage_EventScene::CharacterName),
                      NamesText("ui", &cStage_EventScene::CharacterDialogue)};
}

inline auto cStage_NPC::References() {
    return std::tuple{Names<cNPC_Attribute>(&cStage_NPC::NPCIDX)};
}

// UseWarningMsg reads like a flag but holds a text key, with 0 for no message.
inline auto cStage_ZombieScenario::References() {
    return std::tuple{Names<cZombie_Attribute>(&cStage_ZombieScenario::ZombieIDX),
                      NamesText("ui", &cStage_ZombieScenario::UseWarningMsg).OrNone()};
}

// The three reward columns lead to three tables, so equal numbers are unrelated: 3 in FixRewardIDX
// is a cReward, and 3 in RandomRewardIDX a cReward_Random.
inline auto cSweep_Level::References() {
    return std::tuple{
        Names<cReward>(&cSweep_Level::FixRewardIDX), Names<cReward_Random>(&cSweep_Level::RandomRewardIDX),
        Names<cReward_Custom>(&cSweep_Level::CustomRewardIDX), NamesText("ui", &cSweep_Level::RandomRewardName),
        NamesText("ui", &cSweep_Level::RandomRewardExplain)};
}

inline auto cCustomPackage_ItemListGroup::References() {
    return std::tuple{Names<cItem>(&cCustomPackage_ItemListGroup::ItemType).OrNone()};
}

// ItemListGroupIDX must lead to at least one row of the list, so a slot cannot point to an empty
// group.
inline auto cCustomPackage_Slot::References() {
    return std::tuple{Names<cShop_Goods>(&cCustomPackage_Slot::GoodsIDX),
                      Names<cCustomPackage_ItemListGroup>(&cCustomPackage_Slot::ItemListGroupIDX)};
}

// Goods sold for cash refer back here by the same GoodsIDX, so such goods and their entry must be
// added and removed together.
inline auto cIAP_List::References() {
    return std::tuple{Names<cShop_Goods>(&cIAP_List::GoodsIDX)};
}

// By and OrNone each return a changed copy of the same type, so they can be chained in either
// order. A package tied to no quest category leaves the column at its default.
inline auto cPackage_Attribute::References() {
    return std::tuple{Names<cShop_Goods>(&cPackage_Attribute::GoodsIDX),
                      Names<cPackage_Category>(&cPackage_Attribute::PackageCategoryIDX),
                      Names<cQuest_Attribute>(&cPackage_Attribute::QuestCategoryType).By("QuestCategoryType").OrNone(),
                      NamesText("goods", &cPackage_Attribute::TabName)};
}

// Both tracks need a quest category in use; neither may be left at its default, as a package's
// may.
inline auto cPassSystem_Attribute::References() {
    return std::tuple{Names<cShop_Goods>(&cPassSystem_Attribute::GoodsIDX),
                      Names<cQuest_Attribute>(&cPassSystem_Attribute::FreeQuestCategoryType).By("QuestCategoryType"),
                      Names<cQuest_Attribute>(&cPassSystem_Attribute::PaidQuestCategoryType).By("QuestCategoryType")};
}

// GoodsIDX is this record's own number, looked up in cIAP_List for cash goods alone. Goods with
// another sale type need no entry there.
inline auto cShop_Goods::References() {
    return std::tuple{Names<cGoodsItemMapping>(&cShop_Goods::GoodsType),
                      Names<cIAP_List>(&cShop_Goods::GoodsIDX).When([](const cShop_Goods& row) {
                          return row.GoodsSaleType == eGoodsSaleType::GST_Cash;
                      }),
                      Names<cShopMapping>(&cShop_Goods::ShopType),
                      Names<cItem>(&cShop_Goods::ItemType).OrNone(),
                      NamesText("goods", &cShop_Goods::GoodsName),
                      NamesText("goods", &cShop_Goods::Description)};
}

// Steps without speech may hold leftover keys, since both texts count only while UseRunSpeech is
// set. SetFirstStageTutorialToDragGuide clears that flag at run time, which frees its step from
// both.
inline auto cInGameTutorialStepList::References() {
    return std::tuple{
        NamesText("name", &cInGameTutorialStepList::CharacterName).When([](const cInGameTutorialStepList& row) {
            return row.UseRunSpeech;
        }),
        NamesText("tutorial", &cInGameTutorialStepList::SpeechCsv).When([](const cInGameTutorialStepList& row) {
            return row.UseRunSpeech;
        })};
}

// The same condition is written out for each text; a change to when a step speaks must be made in
// both lambdas.
inline auto cTutorialStepList::References() {
    return std::tuple{NamesText("name", &cTutorialStepList::CharacterName).When([](const cTutorialStepList& row) {
                          return row.UseRunSpeech;
                      }),
                      NamesText("tutorial", &cTutorialStepList::SpeechCsv).When([](const cTutorialStepList& row) {
                          return row.UseRunSpeech;
                      })};
}

// WeaponType is this row's own type, looked up in cWeapon_Sound: a new weapon needs a sound row as
// well as its group, rarity and parts damage rows.
inline auto cWeapon_Attribute::References() {
    return std::tuple{Names<cWeapon_Group>(&cWeapon_Attribute::WeaponGroupType),
                      Names<cWeapon_Rarity>(&cWeapon_Attribute::WeaponRarityType),
                      Names<cWeapon_Sound>(&cWeapon_Attribute::WeaponType),
                      Names<cWeapon_PartsHitDmg>(&cWeapon_Attribute::PartsHitDmgRateGroup),
                      Names<cItem>(&cWeapon_Attribute::PieceItemType).OrNone(),
                      NamesText("name", &cWeapon_Attribute::WeaponName)};
}

// The three columns may each be at their default independently, so a group can have a level-up
// item and no exp mode, or the other way round.
inline auto cWeapon_Group::References() {
    return std::tuple{Names<cItem>(&cWeapon_Group::LvupItemType).OrNone(),
                      Names<cStage_Clear>(&cWeapon_Group::ExpModeClearIDX).OrNone(),
                      Names<cStage_ZombieScenario>(&cWeapon_Group::ExpModePatternIDX).OrNone()};
}

// PartsBehitDmgRateGroup and ZOMBIETYPE are shared values: several zombies can lead to the same
// damage or display row.
inline auto cZombie_Attribute::References() {
    return std::tuple{Names<cZombie_PartsBehitDmg>(&cZombie_Attribute::PartsBehitDmgRateGroup),
                      Names<cZombieType_Display>(&cZombie_Attribute::ZOMBIETYPE),
                      NamesText("name", &cZombie_Attribute::ZombieNameStringKey)};
}

// Together with cDefense_Pattern this makes the path from a defense wave to its zombies.
inline auto cZombie_Group_Index::References() {
    return std::tuple{Names<cZombie_Attribute>(&cZombie_Group_Index::ZombieIDX)};
}

// The display row has a name key of its own, checked apart from the one in cZombie_Attribute.
inline auto cZombieType_Display::References() {
    return std::tuple{NamesText("name", &cZombieType_Display::ZombieNameStringKey)};
}

}  // namespace nDataTables
