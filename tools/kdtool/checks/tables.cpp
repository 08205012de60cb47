// Checks that the rows which the game finds by rules of its own exist, and that the tables agree with each other. The
// rows that a column names are checked from the records' own declarations, in references.cpp.

#include <numeric>

#include "data/enums/characters.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "kdtool/check.h"
#include "kdtool/checks/rows.h"

namespace kdtool {
namespace {

// Sums and quotients of floats seldom come out exact. A total of 99.9995 passes, one of 99.998 is
// reported.
constexpr float OddsTolerance = 0.001f;  ///< In percent.

/// Else the last grade would pass for the top, and it could still be paid for.
void TopGradeIsFree(const RowCheck& check, int pieces, int money) {
    // Both costs must be 0 or less; a price in pieces or in money alone is enough to be reported.
    check.Require(pieces <= 0 && money <= 0, "its rarity has no top grade: each costs something to leave");
}

/// Each row's number is one more than that of the row before, from 1.
template <class Row>
void Consecutive(const Table<Row>& table) {
    int expected = 0;
    EachRow(table, [&](const Row& row, const RowCheck& check) {
        const int number = std::get<0>(row.Key());
        check.Require(number == ++expected, fmt::format("{} belongs here", expected));
        // Counting goes on from the number found, so one gap gives one error: in 1, 2, 4, 5 only
        // the 4 is reported, not every row after it.
        expected = number;
    });
}

/// The ranges follow each other without a gap, from 0.
template <class Row>
void Seamless(const Table<Row>& table) {
    // Catches gaps and overlaps alike, since the beginning must match exactly. The rows have to
    // stand in rising order, for each is compared only with the one before it.
    int next = 0;
    EachRow(table, [&](const Row& row, const RowCheck& check) {
        check.Require(row.Range().Min == next, fmt::format("the range must begin at {}", next));
        // Max belongs to its range: after 0 to 99 the next must begin at 100. A wrong row still
        // sets the next beginning, so its error does not spread to the rows below.
        next = row.Range().Max + 1;
    });
}

void CheckCharacters() {
    const cCharacterTable& tables = CharacterTable();
    EachRow(tables.Character_Attribute, [&](const cCharacter_Attribute& row, const RowCheck& check) {
        // The rarity decides the top grade, and the limit of that grade decides the top level.
        // These two bound every demand below, so raising a limit in the grade table asks for more
        // rows in the others.
        const int topGrade = tables.GetMaxGrade(row.CharacterRarityType);
        const int topLevel = tables.Character_Grade.Get(row.CharacterRarityType, topGrade).LimitLv;
        const cCharacter_Grade& top = tables.Character_Grade.Get(row.CharacterRarityType, topGrade);
        TopGradeIsFree(check, top.NeedPieceItemValue, top.NeedMoneyValue);
        // RefersToAll reports only the first number that is missing: with a top grade of 5 and no
        // rows for 3 and 4, the error names 3, and 4 shows up once 3 is there.
        check.RefersToAll(tables.Character_Grade, row.CharacterRarityType, topGrade);
        check.RefersToAll(tables.Character_Lv, row.CharacterRarityType, topLevel);
        check.RefersToAll(tables.Character_Stats, row.CharacterType, topLevel);

        // Takes the character's passive or active skill type, which is the key of the skill tables
        // below.
        const auto skill = [&](eUseSkillType use) {
            return tables.Character_Skill.Get(row.CharacterType, use).CharacterSkillType;
        };
        check.RefersToAll(tables.Skill_Passive, skill(eUseSkillType::UST_Passive), topGrade);
        // One active skill is thrown and has its grades in a table of its own; every other active
        // skill is looked for among the buffs. Another thrown skill would have to be added to this
        // condition.
        if (const auto active = skill(eUseSkillType::UST_Active); active == eCharacterSkillType::CST_SG1_Skill2) {
            check.RefersToAll(tables.Skill_Active_Throw, active, topGrade);
        } else {
            check.RefersToAll(tables.Skill_Active_Buff, active, topGrade);
        }
    });
}

void CheckWeapons() {
    const cWeaponTable& tables = WeaponTable();
    EachRow(tables.Weapon_Attribute, [&](const cWeapon_Attribute& row, const RowCheck& check) {
        const bool isMain = IsMainGroup(row.WeaponGroupType);
        // Only weapons of the main groups climb in grade. The others stay at grade 1, and their
        // top level is a constant of the game's code, not a limit from the table.
        const int topGrade = isMain ? tables.GetMaxGrade(row.WeaponRarityType) : 1;
        const int topLevel =
            isMain ? tables.Weapon_Grade.Get(row.WeaponRarityType, topGrade).LimitLv : cWeaponData::DefenseMaxLevel;
        // The cost of leaving the top grade is asked only here, because the others have no grades
        // to climb.
        if (isMain) {
            const cWeapon_Grade& top = tables.Weapon_Grade.Get(row.WeaponRarityType, topGrade);
            TopGradeIsFree(check, top.PieceItemTypeValue, top.MoneyValue);
        }
        check.RefersToAll(tables.Weapon_Grade, row.WeaponRarityType, topGrade);
        check.RefersToAll(tables.Weapon_Lv, row.WeaponRarityType, topLevel);
        check.RefersToAll(tables.Weapon_Stats_Grade, row.WeaponType, topGrade);
        check.RefersToAll(tables.Weapon_Stats_Lv, row.WeaponType, topLevel);
        check.RefersToAll(tables.Weapon_Stats_Lv_Display, row.WeaponType, topLevel);
        // The enum's first member is left out; for each of the other parts the weapon's damage
        // group must have a row.
        for (const eZombiePartType part : std::span(engine::EnumValues<eZombiePartType>()).subspan(1)) {
            check.Refers(tables.Weapon_PartsHitDmg, row.PartsHitDmgRateGroup, part);
        }
    });
}

void CheckCounts() {
    Consecutive(PlayerTable().Player_Lv);
    Consecutive(ScenarioTable().Scenario_RepeatReward);
    Consecutive(ScenarioTable().Sweep_Level);
    Consecutive(QuestTable().MainQuest_Chapter);
}

void CheckStages() {
    const cScenarioTable& tables = ScenarioTable();
    const auto& quests = QuestTable().Quest_Attribute;
    EachRow(tables.Scenario_Stage, [&](const cScenario_Stage& row, const RowCheck& check) {
        // Both comparisons are strict: 80, 100, 120 pass, while 100, 100, 120 are reported.
        check.Require(row.VeryHardPower < row.HardPower && row.HardPower < row.EasyPower,
                      "the powers are out of order");
        // A defense stage needs just its one quest; returning here spares it the demands on stage
        // quests and area rewards.
        if (row.StageIDX > cGameData::DefenseStageBase)
            return check.Refers(quests, GameQuests::GetDefenseQuestIdx(row.StageIDX));
        // UseFirstClearReward is added as a number: at 0 the quests of order 0 to 2 must exist, at
        // 1 also that of order 3.
        for (int order = 0; order < 3 + row.UseFirstClearReward; ++order) {
            check.Refers(quests, GameQuests::GetStageQuestIdx(row.StageIDX, order));
        }
        // The number must be exact, as too many rewards are reported too. The test is made for
        // each stage, so an area with a wrong number is reported at all its stages.
        check.Require(tables.Scenario_AreaClearReward.All(row.AreaIDX).size() == cAreaRewardRecord::SlotCount,
                      "its area needs three rewards");
    });
    EachRow(ZombieTable().Zombie_Attribute, [](const cZombie_Attribute& row, const RowCheck& check) {
        // Equal times are refused as well.
        check.Require(row.AtkDelayTime > row.AtkFeedbackDelayTime, "its blow would land after its next one begins");
    });
}

void CheckQuests() {
    const cQuestTable& tables = QuestTable();
    EachRow(tables.Quest_Attribute, [&](const cQuest_Attribute& row, const RowCheck& check) {
        // Compares addresses, not contents: a lookup by this index must lead back to this very
        // row. When two quests share an index, Find can return only one of them, and the other is
        // reported.
        check.Require(tables.Quest_Attribute.Find(row.QuestIDX) == &row, "an earlier quest has this index");
    });
    EachRow(tables.Achievement_Group, [&](const cAchievement_Group& row, const RowCheck& check) {
        // The number of rows is itself the last step demanded, so n rows must be numbered 1 to n:
        // steps 1, 2 and 4 make three rows, and step 3 is reported. The minimum of 1 catches a
        // group without steps, for which nothing would be asked otherwise.
        const int steps = static_cast<int>(tables.Achievement_Attribute.All(row.AchievementGroupIDX).size());
        check.RefersToAll(tables.Achievement_Attribute, row.AchievementGroupIDX, std::max(steps, 1));
    });
}

/// The chance of every prize in percent, in the order of the tables.
std::vector<float> TrueOdds(int drawIdx) {
    const cDrawTable& tables = DrawTable();
    std::vector<float> odds;
    for (const cDrawSystem_GroupRate* group : tables.DrawSystem_GroupRate.All(drawIdx)) {
        // Weights count only within their group, so each group is summed on its own before its
        // rate is shared out.
        const auto prizes = tables.DrawSystem_DetailRate.All(drawIdx, group->DrawSystemRewardType);
        float weights = 0;
        for (const auto* prize : prizes) weights += prize->GetRatio;
        // With a group rate of 20 and weights of 1 and 3, the chances are 5 and 15. A group
        // without prizes adds nothing, and its rate is then lacking from the total that CheckDraws
        // demands.
        for (const auto* prize : prizes) odds.push_back(group->DrawGroupRate * prize->GetRatio / weights);
    }
    return odds;
}

void CheckDraws() {
    const cDrawTable& tables = DrawTable();
    EachRow(tables.DrawSystem, [&](const cDrawSystem& row, const RowCheck& check) {
        // Other levels are not asked for here.
        check.Refers(tables.Draw_Level, row.DrawSystemType, 1);
    });
    EachRow(tables.Draw_Level, [&](const cDraw_Level& row, const RowCheck& check) {
        const std::vector<float> odds = TrueOdds(row.DrawIDX);
        // Matched with the odds by position alone, so the display rows must stand in the order in
        // which TrueOdds lists the prizes: group by group, then prize by prize.
        const auto shown = tables.Draw_Display_Data.All(row.DrawIDX);
        check.Require(std::abs(std::reduce(odds.begin(), odds.end()) - 100) < OddsTolerance,
                      "its odds do not add up to 100");
        check.Require(shown.size() == odds.size(), "the odds shown list other prizes than it has");
        // Stops at the shorter list, so that a difference in length, reported above, does not lead
        // past the end of either.
        for (size_t i = 0; i < std::min(shown.size(), odds.size()); ++i) {
            // The error belongs to the display row, so it is logged at that row's line and not at
            // the line of the draw level being checked.
            const RowCheck line(tables.Draw_Display_Data.SourceOf(*shown[i]));
            line.Require(std::abs(shown[i]->Chance - odds[i]) < OddsTolerance,
                         fmt::format("the true chance is {}", odds[i]));
        }
    });
}

void CheckOnline() {
    const cPVPTable& tables = PVPTable();
    // These tables are looked up by range, each starting from 0.
    Seamless(tables.TierDatas);
    Seamless(tables.PvpLobby);
    Seamless(tables.TrophyDatas);
    Seamless(tables.WinRangeTrophy);
    Seamless(tables.LoseRangeTrophy);
    // A map's pattern begins with the zombie of order 0; that the group exists at all is a declared reference.
    EachRow(tables.PvpMapList, [&](const cPvpMapList& row, const RowCheck& check) {
        if (tables.PatternGroup.Find(row.PvpPatternGroup)) check.Refers(tables.PatternGroup, row.PvpPatternGroup, 0);
    });
    // The bot knows how to shoot at every kind of zombie that an arena sends, at every difficulty.
    EachRow(tables.PatternGroup, [&](const cPatternGroup& row, const RowCheck& check) {
        const cZombie_Attribute* zombie = ZombieTable().Zombie_Attribute.Find(row.ZombieIDX);
        // Without the zombie's row there is no type to ask about.
        if (!zombie) return;
        // Every difficulty is paired with the type of this zombie, so a new difficulty or a new
        // type in a pattern needs its rows in BotZombieDifficulty. A type that several pattern
        // rows send is asked about for each of them.
        for (const auto& bot : tables.BotTrophyDatas)
            check.Refers(tables.BotZombieDifficulty, bot.BotDifficultyType, zombie->ZOMBIETYPE);
    });
}

void CheckTutorials() {
    const cTutorialTable& tables = TutorialTable();
    // The first stage and the one that brings the skill open their tutorials on the first step.
    EachRow(ScenarioTable().Scenario_Stage, [&](const cScenario_Stage& row, const RowCheck& check) {
        if (row.StageIDX == 1 || row.StageIDX == GameConst::ACTIVESKILL_UNLOCK_STAGE_INDEX)
            check.Refers(tables.InGameTutorialStepList, row.StageIDX, 1);
    });
}

void CheckTables() {
    // Asked for before the parts and outside their Inspect calls: if building the registry throws,
    // this check ends there and none of the parts runs.
    DataTables::instance();
    for (const auto part : {CheckReferences, CheckCharacters, CheckWeapons, CheckCounts, CheckStages, CheckQuests,
                            CheckDraws, CheckOnline, CheckTutorials}) {
        // Each part has its own Inspect, so an exception costs only the rest of that part and the
        // following ones still run.
        Inspect(part);
    }
}

const Register<Check> check{{"tables", CheckTables}};

}  // namespace
}  // namespace kdtool
