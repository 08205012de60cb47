// Checks that the rows which the game looks up exist, and that the tables agree with each other.

#include <numeric>

#include "data/game_const.h"
#include "game/game_manager.h"
#include "kdtool/check.h"
#include "kdtool/checks/rows.h"

namespace kdtool {
namespace {

using enum eItemType;

constexpr float OddsTolerance = 0.001f;  ///< In percent.

void Item(const RowCheck& check, eItemType item) {
    if (item != IT_None) check.Refers(Tables().ItemTable.Item, item);
}

void Reward(const RowCheck& check, int idx) {
    check.Refers(Tables().RewardTable.Reward, idx);
}

/// Else the last grade would pass for the top, and it could still be paid for.
void TopGradeIsFree(const RowCheck& check, int pieces, int money) {
    check.Require(pieces <= 0 && money <= 0, "its rarity has no top grade: each costs something to leave");
}

/// Each row's number is one more than that of the row before, from 1.
template <class Row>
void Consecutive(const Table<Row>& table) {
    int expected = 0;
    EachRow(table, [&](const Row& row, const RowCheck& check) {
        const int number = std::get<0>(row.Key());
        check.Require(number == ++expected, fmt::format("{} belongs here", expected));
        expected = number;
    });
}

/// The ranges follow each other without a gap, from 0.
template <class Row>
void Seamless(const Table<Row>& table) {
    int next = 0;
    EachRow(table, [&](const Row& row, const RowCheck& check) {
        check.Require(row.Range().Min == next, fmt::format("the range must begin at {}", next));
        next = row.Range().Max + 1;
    });
}

void CheckCharacters() {
    const cCharacterTable& tables = Tables().CharacterTable;
    EachRow(tables.Character_Attribute, [&](const cCharacter_Attribute& row, const RowCheck& check) {
        const int topGrade = tables.GetMaxGrade(row.CharacterRarityType);
        const int topLevel = tables.Character_Grade.Get(row.CharacterRarityType, topGrade).LimitLv;
        const cCharacter_Grade& top = tables.Character_Grade.Get(row.CharacterRarityType, topGrade);
        TopGradeIsFree(check, top.NeedPieceItemValue, top.NeedMoneyValue);
        check.RefersToAll(tables.Character_Grade, row.CharacterRarityType, topGrade);
        check.RefersToAll(tables.Character_Lv, row.CharacterRarityType, topLevel);
        check.RefersToAll(tables.Character_Stats, row.CharacterType, topLevel);
        check.Texts("name", {row.CharacterNameStringKey});
        Item(check, row.PieceItemType);

        const auto skill = [&](eUseSkillType use) {
            return tables.Character_Skill.Get(row.CharacterType, use).CharacterSkillType;
        };
        check.RefersToAll(tables.Skill_Passive, skill(eUseSkillType::UST_Passive), topGrade);
        if (const auto active = skill(eUseSkillType::UST_Active); active == eCharacterSkillType::CST_SG1_Skill2) {
            check.RefersToAll(tables.Skill_Active_Throw, active, topGrade);
        } else {
            check.RefersToAll(tables.Skill_Active_Buff, active, topGrade);
        }
    });
    EachRow(tables.Character_Skill,
            [](const auto& row, const RowCheck& check) { check.Texts("explain", {row.SkillExplain}); });
}

void CheckWeapons() {
    const cWeaponTable& tables = Tables().WeaponTable;
    EachRow(tables.Weapon_Attribute, [&](const cWeapon_Attribute& row, const RowCheck& check) {
        const bool isMain = IsMainGroup(row.WeaponGroupType);
        const int topGrade = isMain ? tables.GetMaxGrade(row.WeaponRarityType) : 1;
        const int topLevel =
            isMain ? tables.Weapon_Grade.Get(row.WeaponRarityType, topGrade).LimitLv : cWeaponData::DefenseMaxLevel;
        if (isMain) {
            const cWeapon_Grade& top = tables.Weapon_Grade.Get(row.WeaponRarityType, topGrade);
            TopGradeIsFree(check, top.PieceItemTypeValue, top.MoneyValue);
        }
        check.RefersToAll(tables.Weapon_Grade, row.WeaponRarityType, topGrade);
        check.RefersToAll(tables.Weapon_Lv, row.WeaponRarityType, topLevel);
        check.RefersToAll(tables.Weapon_Stats_Grade, row.WeaponType, topGrade);
        check.RefersToAll(tables.Weapon_Stats_Lv, row.WeaponType, topLevel);
        check.RefersToAll(tables.Weapon_Stats_Lv_Display, row.WeaponType, topLevel);
        check.Refers(tables.Weapon_Group, row.WeaponGroupType);
        check.Refers(tables.Weapon_Rarity, row.WeaponRarityType);
        check.Refers(tables.Weapon_Sound, row.WeaponType);
        for (const eZombiePartType part : std::span(engine::EnumValues<eZombiePartType>()).subspan(1)) {
            check.Refers(tables.Weapon_PartsHitDmg, row.PartsHitDmgRateGroup, part);
        }
        check.Texts("name", {row.WeaponName});
        Item(check, row.PieceItemType);
    });
}

void CheckRewardsAndItems() {
    const cRewardTable& tables = Tables().RewardTable;
    EachRow(tables.Reward, [&](const cReward& row, const RowCheck& check) {
        for (const auto item : {row.RewardItem1, row.RewardItem2, row.RewardItem3, row.RewardItem4, row.RewardItem5})
            Item(check, item);
    });
    const auto hasItem = [](const auto& row, const RowCheck& check) { Item(check, row.ItemType); };
    EachRow(tables.Reward_Custom, hasItem);
    EachRow(tables.Reward_Random, hasItem);
    EachRow(Tables().InitTable.Init_Item, hasItem);
    EachRow(Tables().ItemTable.GoodsItemMapping, hasItem);
    EachRow(Tables().ShopTable.CustomPackage_ItemListGroup, hasItem);
    EachRow(Tables().DrawTable.DrawSystem_DetailRate, hasItem);

    const auto hasReward = [](const auto& row, const RowCheck& check) { Reward(check, row.RewardIDX); };
    EachRow(Tables().PlayerTable.Player_Lv, hasReward);
    EachRow(Tables().QuestTable.Quest_Attribute, hasReward);
    EachRow(Tables().QuestTable.Achievement_Attribute, hasReward);
    EachRow(Tables().ScenarioTable.Scenario_AreaClearReward, hasReward);
    EachRow(Tables().ScenarioTable.Scenario_RepeatReward, hasReward);
    EachRow(Tables().AttendanceTable.AttendanceType_Reward, [](const auto& row, const RowCheck& check) {
        for (const int reward : {row.RewardIDX, row.AdsRewardIDX}) Reward(check, reward);
    });
    EachRow(Tables().ItemTable.Item, [](const cItem& row, const RowCheck& check) {
        check.Texts("goods", {row.ItemName, row.ItemDescription});
    });
    Consecutive(Tables().PlayerTable.Player_Lv);
    Consecutive(Tables().ScenarioTable.Scenario_RepeatReward);
}

void CheckStages() {
    const cScenarioTable& tables = Tables().ScenarioTable;
    const auto& quests = Tables().QuestTable.Quest_Attribute;
    EachRow(tables.Scenario_Stage, [&](const cScenario_Stage& row, const RowCheck& check) {
        Reward(check, row.ClearRewardIDX);
        check.Texts("ui", {row.StageInfo});
        check.Require(row.VeryHardPower < row.HardPower && row.HardPower < row.EasyPower,
                      "the powers are out of order");
        if (row.StageIDX > cGameData::DefenseStageBase)
            return check.Refers(quests, GameManager::GetDefenseQuestIdx(row.StageIDX));
        for (int order = 0; order < 3 + row.UseFirstClearReward; ++order) {
            check.Refers(quests, GameManager::GetStageQuestIdx(row.StageIDX, order));
        }
        check.Require(tables.Scenario_AreaClearReward.All(row.AreaIDX).size() == cAreaRewardRecord::SlotCount,
                      "its area needs three rewards");
    });
    EachRow(tables.Sweep_Level, [](const cSweep_Level& row, const RowCheck& check) {
        Reward(check, row.FixRewardIDX);
        check.Refers(Tables().RewardTable.Reward_Custom, row.CustomRewardIDX);
        check.Texts("ui", {row.RandomRewardName, row.RandomRewardExplain});
    });
    Consecutive(tables.Sweep_Level);
    EachRow(Tables().ZombieTable.Zombie_Attribute, [](const cZombie_Attribute& row, const RowCheck& check) {
        check.Refers(Tables().ZombieTable.Zombie_PartsBehitDmg, row.PartsBehitDmgRateGroup);
        check.Texts("name", {row.ZombieNameStringKey});
        check.Require(row.AtkDelayTime > row.AtkFeedbackDelayTime, "its blow would land after its next one begins");
    });
}

void CheckQuests() {
    const cQuestTable& tables = Tables().QuestTable;
    EachRow(tables.Quest_Attribute, [&](const cQuest_Attribute& row, const RowCheck& check) {
        check.Texts("quest", {row.QuestName, row.QuestExplain});
        check.Require(tables.Quest_Attribute.Find(row.QuestIDX) == &row, "an earlier quest has this index");
    });
    EachRow(tables.MainQuest_Quest,
            [&](const auto& row, const RowCheck& check) { check.Refers(tables.Quest_Attribute, row.QuestIDX); });
    EachRow(tables.MainQuest_Chapter, [&](const auto& row, const RowCheck& check) {
        check.Refers(tables.MainQuest_Quest, row.ChapterIDX);
        Reward(check, row.ChapterClearRewardIDX);
    });
    Consecutive(tables.MainQuest_Chapter);
    EachRow(tables.Achievement_Group, [&](const cAchievement_Group& row, const RowCheck& check) {
        const int steps = static_cast<int>(tables.Achievement_Attribute.All(row.AchievementGroupIDX).size());
        check.RefersToAll(tables.Achievement_Attribute, row.AchievementGroupIDX, std::max(steps, 1));
        check.Texts("quest", {row.AchievementName, row.AchievementExplain});
    });
    EachRow(tables.EventQuest_Attribute, [&](const cEventQuest_Attribute& row, const RowCheck& check) {
        check.Require(tables.Quest_Attribute.FindBy(&cQuest_Attribute::QuestCategoryType, row.QuestCategoryType),
                      "it has no quests");
        check.Texts("quest",
                    {row.QuestTapName, row.QuestCategoryName, row.QuestCategoryExplain, row.ProgressCondition});
    });
}

void CheckShops() {
    const cShopTable& tables = Tables().ShopTable;
    EachRow(tables.Shop_Goods, [&](const cShop_Goods& row, const RowCheck& check) {
        check.Refers(Tables().ItemTable.GoodsItemMapping, row.GoodsType);
        if (row.GoodsSaleType == eGoodsSaleType::GST_Cash) check.Refers(tables.IAP_List, row.GoodsIDX);
        check.Texts("goods", {row.GoodsName, row.Description});
        Item(check, row.ItemType);
    });
    const auto hasGoods = [&](const auto& row, const RowCheck& check) {
        check.Refers(tables.Shop_Goods, row.GoodsIDX);
    };
    EachRow(tables.IAP_List, hasGoods);
    EachRow(tables.PassSystem_Attribute, hasGoods);
    EachRow(tables.Package_Attribute, [&](const cPackage_Attribute& row, const RowCheck& check) {
        hasGoods(row, check);
        check.Refers(tables.Package_Category, row.PackageCategoryIDX);
        check.Texts("goods", {row.TabName});
    });
    EachRow(tables.CustomPackage_Slot, [&](const cCustomPackage_Slot& row, const RowCheck& check) {
        hasGoods(row, check);
        check.Refers(tables.CustomPackage_ItemListGroup, row.ItemListGroupIDX);
    });
}

/// The chance of every prize in percent, in the order of the tables.
std::vector<float> TrueOdds(int drawIdx) {
    const cDrawTable& tables = Tables().DrawTable;
    std::vector<float> odds;
    for (const cDrawSystem_GroupRate* group : tables.DrawSystem_GroupRate.All(drawIdx)) {
        const auto prizes = tables.DrawSystem_DetailRate.All(drawIdx, group->DrawSystemRewardType);
        float weights = 0;
        for (const auto* prize : prizes) weights += prize->GetRatio;
        for (const auto* prize : prizes) odds.push_back(group->DrawGroupRate * prize->GetRatio / weights);
    }
    return odds;
}

void CheckDraws() {
    const cDrawTable& tables = Tables().DrawTable;
    EachRow(tables.DrawSystem, [&](const cDrawSystem& row, const RowCheck& check) {
        check.Refers(tables.Draw_Level, row.DrawSystemType, 1);
        check.Texts("name", {row.DrawName, row.DrawTableName});
    });
    EachRow(tables.Draw_Level, [&](const cDraw_Level& row, const RowCheck& check) {
        const std::vector<float> odds = TrueOdds(row.DrawIDX);
        const auto shown = tables.Draw_Display_Data.All(row.DrawIDX);
        check.Require(std::abs(std::reduce(odds.begin(), odds.end()) - 100) < OddsTolerance,
                      "its odds do not add up to 100");
        check.Require(shown.size() == odds.size(), "the odds shown list other prizes than it has");
        for (size_t i = 0; i < std::min(shown.size(), odds.size()); ++i) {
            const RowCheck line(tables.Draw_Display_Data.SourceOf(*shown[i]));
            line.Require(std::abs(shown[i]->Chance - odds[i]) < OddsTolerance,
                         fmt::format("the true chance is {}", odds[i]));
            line.Texts("name", {shown[i]->ItemName, shown[i]->ItemGroup});
        }
    });
}

void CheckOnline() {
    const cPVPTable& tables = Tables().PVPTable;
    Seamless(tables.TierDatas);
    Seamless(tables.PvpLobby);
    Seamless(tables.TrophyDatas);
    Seamless(tables.WinRangeTrophy);
    Seamless(tables.LoseRangeTrophy);
    EachRow(tables.TierDatas, [&](const cTierDatas& row, const RowCheck& check) {
        check.Refers(tables.BasicReward, row.BattleModeTierType);
        check.Refers(tables.WinningStreakReward, row.BattleModeTierType);
        check.Refers(tables.WinningStreakRepeat, row.BattleModeTierType);
    });
    EachRow(tables.PvpMapList,
            [&](const auto& row, const RowCheck& check) { check.Refers(tables.PatternGroup, row.PvpPatternGroup, 0); });
    EachRow(tables.PatternGroup, [&](const cPatternGroup& row, const RowCheck& check) {
        const cZombie_Attribute* zombie = Tables().ZombieTable.Zombie_Attribute.Find(row.ZombieIDX);
        if (!zombie) return check.Refers(Tables().ZombieTable.Zombie_Attribute, row.ZombieIDX);
        for (const auto& bot : tables.BotTrophyDatas)
            check.Refers(tables.BotZombieDifficulty, bot.BotDifficultyType, zombie->ZOMBIETYPE);
    });
    EachRow(tables.Bot_Display,
            [&](const auto& row, const RowCheck& check) { check.Refers(tables.NationalFlag, row.NationalFlagImage); });
    EachRow(tables.BotDataList, [](const cBotDataList& row, const RowCheck& check) {
        check.Refers(Tables().CharacterTable.Character_Stats, row.CharacterType, row.ChracterLv);
        for (const auto& [weapon, level, grade] :
             {std::tie(row.WeaponSlot1, row.WeaponSlot1Lv, row.WeaponSlot1Grade),
              std::tie(row.WeaponSlot2, row.WeaponSlot2Lv, row.WeaponSlot2Grade),
              std::tie(row.WeaponSlot3, row.WeaponSlot3Lv, row.WeaponSlot3Grade)}) {
            check.Refers(Tables().WeaponTable.Weapon_Stats_Lv, weapon, level);
            check.Refers(Tables().WeaponTable.Weapon_Stats_Grade, weapon, grade);
        }
    });
}

void CheckTutorials() {
    const cTutorialTable& tables = Tables().TutorialTable;
    // The first stage and the one that brings the skill open their tutorials on the first step.
    EachRow(Tables().ScenarioTable.Scenario_Stage, [&](const cScenario_Stage& row, const RowCheck& check) {
        if (row.StageIDX == 1 || row.StageIDX == GameConst::ACTIVESKILL_UNLOCK_STAGE_INDEX)
            check.Refers(tables.InGameTutorialStepList, row.StageIDX, 1);
    });
    const auto speaks = [](const auto& row, const RowCheck& check) {
        if (row.UseRunSpeech) {
            check.Texts("name", {row.CharacterName});
            check.Texts("tutorial", {row.SpeechCsv});
        }
    };
    EachRow(tables.InGameTutorialStepList, speaks);
    EachRow(tables.TutorialStepList, speaks);
}

void CheckTables() {
    Tables();
    for (const auto part : {CheckCharacters, CheckWeapons, CheckRewardsAndItems, CheckStages, CheckQuests, CheckShops,
                            CheckDraws, CheckOnline, CheckTutorials}) {
        Inspect(part);
    }
}

const Register<Check> check{{"tables", CheckTables}};

}  // namespace
}  // namespace kdtool
