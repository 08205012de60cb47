/*
 * Follows a sheet from text to typed rows: CSVReader cuts lines into cells, ParseCell turns a cell
 * into a field's type, TableLoader fills a Table and logs what it refuses, and DataTables loads
 * whole groups. TestContent supplies sheets that are read in place of the game's own, and
 * LogCapture keeps the errors for comparison. The reward, grade and goods tests load nothing; they
 * add rows by hand and check which ones a lookup picks. The last test works on the loaded tutorial
 * table itself.
 */
#include <gmock/gmock.h>

#include "data/csv_reader.h"
#include "data/data_tables.h"
#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/weapons.h"
#include "data/reward_data.h"
#include "data/table_loader.h"
#include "engine/core/log.h"
#include "game/save/records.h"
#include "support/game_test.h"

namespace {

using enum eItemType;
using testing::ElementsAre;
using testing::HasSubstr;

// The first line ends at its first empty cell, so "one,№,three,,five" sets three columns, and a
// longer line after it loses the rest. A shorter line stays short; it is not filled up.
TEST(CSVReader, SplitsALineIntoAtMostTheFirstLinesColumns) {
    // An empty cell reads as "0" and a № as an empty string. A written backslash with n or N
    // becomes a line break. Quotes keep commas inside a cell, but doubled quotes vanish instead of
    // leaving one, and a quote that is not closed takes in the rest of the line. The last case
    // passes over blank lines, drops the tab that begins the line, and ends at a lone carriage
    // return.
    const std::pair<std::string, Cells> lines[] = {
        {"a,b,c,d", {"a", "b", "c"}},      {"a", {"a"}},
        {",№,x\\ny", {"0", "", "x\ny"}},   {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"\"a\",b,c", {"a", "b", "c"}},    {"\",\"\"a\"\" b\",c", {",a b", "c"}},
        {"\"a\"\"b\"\"\",c", {"ab", "c"}}, {"\"a,b,c", {"a,b,c"}},
        {"x\\Ny,\t", {"x\ny", "\t"}},      {"\r\n\r\n\t가,b\rnext", {"가", "b"}}};
    for (const auto& [line, cells] : lines) {
        CSVReader reader("one,№,three,,five\n" + line);
        EXPECT_EQ(*reader.ReadCSVLine(), Cells({"one", "", "three"}));
        EXPECT_EQ(*reader.ReadCSVLine(), cells) << line;
    }
}

TEST(CSVReader, PassesOverBlankLinesOnlyWhenAsked) {
    CSVReader reader("a\r\n\r\nb\n");
    EXPECT_EQ(reader.ReadLine(true), "a");
    // Two empty lines come back between a and b because a carriage return and the newline after it
    // do not count as one line end here.
    EXPECT_EQ(reader.ReadLine(false), "");
    EXPECT_EQ(reader.ReadLine(false), "");
    EXPECT_EQ(reader.ReadLine(true), "b");
    EXPECT_FALSE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(true), std::nullopt);
    EXPECT_EQ(reader.ReadCSVLine(), nullptr);
}

TEST(TableLoader, ConvertsCellsByTheFieldsType) {
    EXPECT_EQ(ParseCell<int>("+7"), 7);
    EXPECT_EQ(ParseCell<int>("-7"), -7);
    // The whole cell must be one number: a second sign, a fraction, a trailing blank or no digits
    // at all is refused, and so is a value too large for int, which is neither clamped nor
    // wrapped.
    for (const char* bad : {"+-7", "7.5", "", "7 ", "x", "99999999999"}) EXPECT_EQ(ParseCell<int>(bad), std::nullopt);
    EXPECT_EQ(ParseCell<float>("-2.5"), -2.5f);
    EXPECT_EQ(ParseCell<float>("3"), 3.f);
    EXPECT_EQ(ParseCell<bool>("tRuE"), true);
    EXPECT_EQ(ParseCell<bool>("FALSE"), false);
    // Only the two words count. As the reader turns an empty cell into "0", an empty bool cell
    // makes its row a bad one.
    EXPECT_EQ(ParseCell<bool>("0"), std::nullopt);
    EXPECT_EQ(ParseCell<eItemType>("IT_Gold"), IT_Gold);
    EXPECT_EQ(ParseCell<eItemType>("2"), IT_Gold);
    EXPECT_EQ(ParseCell<eItemType>("+2"), IT_Gold);
    EXPECT_EQ(engine::ToInt(*ParseCell<eItemType>("77")), 77);
    EXPECT_EQ(ParseCell<eItemType>("it_gold"), std::nullopt);
    // Two names share the value 4, and both must be readable from a sheet.
    EXPECT_EQ(ParseCell<eMatchingServerType>("MST_ETC"), ParseCell<eMatchingServerType>("MST_Europe"));
    EXPECT_EQ(engine::ToInt(*ParseCell<eMatchingServerType>("MST_ETC")), 4);
    EXPECT_EQ(ParseCell<std::string>(" a b "), " a b ");
}

TEST(TableLoader, DropsABadRowWithItsLineAndLoadsTheRestButFails) {
    const TestContent content;
    // Rows count only between the two @ lines, so the notes before and the junk after are passed
    // over. Blank lines are left out of the line count: the row with the empty PVE cell is
    // reported as 5 and WT_AR1, which ends too early, as 6.
    content.Write(
        "sheets/Test/Rows.csv",
        "Type,PVE,PVP\r\nnotes\r\n@\r\nWT_SG1,TRUE,false\r\n\r\nWT_SG1,,True\r\nWT_AR1\r\n2,True,True\r\n@\r\njunk");
    content.Write("sheets/generated/Test/Rows.csv", "Type,PVE,PVP\n@\nWT_MG1,False,True\n@");
    const engine::LogCapture log;
    Table<cInit_Weapon> table;

    // False means that at least one row was bad, not that the table is empty: three good rows are
    // checked below.
    EXPECT_FALSE(TableLoader(table, "Test/Rows"));
    EXPECT_THAT(log.Errors, ElementsAre("<color=red>sheets/Test/Rows.csv</color> \nReadLine : 5\n'0' is no value for "
                                        "IsEquipSlot_PVE",
                                        HasSubstr("ReadLine : 6\nthe row ends")));
    std::vector<int> weapons;
    for (const cInit_Weapon& row : table) weapons.push_back(engine::ToInt(row.WeaponType));
    // 17 is WT_SG1, 2 was written as a number, and 33 is WT_MG1 from the generated sheet, whose
    // rows follow those of the main one.
    EXPECT_THAT(weapons, ElementsAre(17, 2, 33));
    EXPECT_EQ(table.SourceOf(table.back()).File, "sheets/generated/Test/Rows.csv");
    EXPECT_EQ(table.SourceOf(table.back()).Line, 3);
}

TEST(TableLoader, LoadsNoRowOfASheetThatCannotBeReadWhole) {
    const std::pair<std::string, std::string> sheets[] = {
        {"Type,PVE,PVP\n@\nWT_SG1,True,True", "the sheet ends before its closing @ line"},
        {"Type,PVE,PVP\nWT_SG1,True,True", "the sheet has no @ line"},
        {",Type,PVE\n@\nWT_SG1,True,True\n@", "the first line names no column"}};
    for (const auto& [sheet, fault] : sheets) {
        const TestContent content;
        content.Write("sheets/Test/Rows.csv", sheet);
        const engine::LogCapture log;
        Table<cInit_Weapon> table;
        // A row is put in beforehand to show that a failed load also clears what the table held.
        table.Add({});

        EXPECT_FALSE(TableLoader(table, "Test/Rows"));
        EXPECT_TRUE(table.empty()) << fault;
        EXPECT_THAT(log.Errors, ElementsAre("<color=red>sheets/Test/Rows.csv</color>\n" + fault));
    }

    // A first line cut short by an empty cell cuts every row, so that none has all its fields.
    const TestContent content;
    content.Write("sheets/Test/Rows.csv", "Type,PVE,,PVP\n@\nWT_SG1,True,True\nWT_AR1,True,True\n@");
    const engine::LogCapture log;
    Table<cInit_Weapon> table;
    EXPECT_FALSE(TableLoader(table, "Test/Rows"));
    EXPECT_TRUE(table.empty());
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("ReadLine : 3\nthe row ends before IsEquipSlot_PVP"),
                                        HasSubstr("ReadLine : 4\nthe row ends before IsEquipSlot_PVP")));

    EXPECT_FALSE(TableLoader(table, "Test/Absent"));
    // The log still holds the two errors of the load before, so only the last one is compared.
    EXPECT_EQ(log.Errors.back(), "textAsset is null Test/Absent");
}

TEST(TableLoader, RebuildsAGroupFromItsSheetsAndGoesOnPastABadOne) {
    const TestContent content;
    DataTables tables;
    EXPECT_TRUE(tables.LoadGDPRData());
    EXPECT_TRUE(tables.GDPRTable.GDPR_NationList.Find(std::string("FR")));

    // A second load must replace the rows, not add to them: only XX is left of the whole list.
    content.Write("sheets/GDPR/GDPR_NationList.csv", "CountryCode,IsGDPR\n@\nXX,True\n@");
    EXPECT_TRUE(tables.LoadGDPRData());
    EXPECT_EQ(tables.GDPRTable.GDPR_NationList.size(), 1u);
    EXPECT_EQ(tables.GDPRTable.GDPR_NationList.Sheet(), "GDPR/GDPR_NationList");

    // The closing @ is missing, so Init_Item stays empty, while Init_Weapon of the same group is
    // loaded all the same.
    content.Write("sheets/Init/Init_Item.csv", "ItemType,ItemAmount\n@\nIT_Gold,5");
    const engine::LogCapture log;
    EXPECT_FALSE(tables.LoadInitData());
    EXPECT_TRUE(tables.InitTable.Init_Item.empty());
    EXPECT_FALSE(tables.InitTable.Init_Weapon.empty());
    EXPECT_THROW(LoadDataTables(tables), TableLoadException);
    EXPECT_EQ(tables.GDPRTable.GDPR_NationList.size(), 1u);
    // The zombie tables had not been loaded before LoadDataTables, so their rows show that the
    // exception does not cost the caller the good groups. The single GDPR row likewise shows a
    // reload without doubling.
    EXPECT_FALSE(tables.ZombieTable.Zombie_Attribute.empty());
}

using Rewards = WorldTest;

TEST_F(Rewards, ListsSkipEmptySlotsAndRollEachRandomRowAlone) {
    cRewardTable table;
    // Only a slot with IT_None is skipped. Money with an amount of 0 stays in the list.
    table.Reward.Add({1, "", IT_Gold, 5, IT_None, 9, IT_Money, 0});
    for (const auto& [item, chance] : {std::pair(IT_Gold, 0.f), {IT_Money, 1.f}, {IT_Energy, 0.25f}}) {
        table.Reward_Random.Add({1, "", item, 1, chance});
    }
    // A second row with index 1, which GetRewardList must ignore, as it takes the first match.
    // GetCustomRewardList differs: it gathers both rows with index 4, in sheet order.
    table.Reward.Add({1, "", IT_Energy, 1});
    table.Reward.Add({2, "", IT_None, 1, IT_Gold, 2, IT_Money, 3, IT_None, 4, IT_Energy, 5});
    EXPECT_EQ(table.GetRewardList(1), (RewardList{{IT_Gold, 5}, {IT_Money, 0}}));
    EXPECT_EQ(table.GetRewardList(2), (RewardList{{IT_Gold, 2}, {IT_Money, 3}, {IT_Energy, 5}}));
    EXPECT_EQ(table.GetRewardList(3), RewardList());
    EXPECT_EQ(table.GetRandomRewardList(3), RewardList());
    table.Reward_Custom.Add({4, "", IT_Money, 7});
    table.Reward_Custom.Add({5, "", IT_Gold, 1});
    table.Reward_Custom.Add({4, "", IT_Gold, 6});
    EXPECT_EQ(table.GetCustomRewardList(4), (RewardList{{IT_Money, 7}, {IT_Gold, 6}}));
    EXPECT_EQ(table.GetCustomRewardList(6), RewardList());

    RewardList rolled;
    // Money, with chance 1, comes in every roll and gold, with chance 0, in none. Energy is due
    // 250 times out of 1000 with a standard deviation of about 14, so a margin of 60 is more than
    // four of them and chance alone hardly ever fails the test.
    for (int i = 0; i < 1000; ++i) MergeRewards(rolled, table.GetRandomRewardList(1));
    ASSERT_EQ(rolled.size(), 2u);
    EXPECT_EQ(rolled[0], cRewardData(IT_Money, 1000));
    EXPECT_NEAR(rolled[1].Amount, 250, 60);
}

TEST(Holders, TheTopGradeIsTheFirstFreeOneAndGoodsStandForTheirFirstItem) {
    using enum eWeaponRarityType;
    cWeaponTable weapons;
    // A grade is free when it costs neither pieces nor money. For WRT_A grade 2 still costs money
    // and grade 3 pieces, so 4 is the first free one, though 5 is free too. WRT_B pays 9 up to
    // grade 4, which leaves 5.
    for (const auto& [grade, pieces, money] : {std::tuple(1, 10, 100), {2, 0, 50}, {3, 20, 0}, {4, 0, 0}, {5, 0, 0}}) {
        weapons.Weapon_Grade.Add({WRT_A, grade, pieces, money});
        weapons.Weapon_Grade.Add({WRT_B, grade, pieces, grade == 5 ? 0 : 9});
    }
    EXPECT_EQ(weapons.GetMaxGrade(WRT_A), 4);
    EXPECT_EQ(weapons.GetMaxGrade(WRT_B), 5);

    cCharacterTable characters;
    characters.Character_Grade.Add({eCharacterRarityType::CRT_B, 1, 5, 5});
    // A cost below zero counts as none, so 0 and -1 make grade 1 the top.
    characters.Character_Grade.Add({eCharacterRarityType::CRT_C, 1, 0, -1});
    characters.Character_Grade.Add({eCharacterRarityType::CRT_B, 2, -1, 0});
    EXPECT_EQ(characters.GetMaxGrade(eCharacterRarityType::CRT_B), 2);
    EXPECT_EQ(characters.GetMaxGrade(eCharacterRarityType::CRT_C), 1);

    using enum eGoodsType;
    cItemTable items;
    items.GoodsItemMapping.Add({GT_Package1, IT_Money, 100});
    items.GoodsItemMapping.Add({GT_Package1, IT_Gold, 5});
    items.GoodsItemMapping.Add({GT_Package2, IT_Energy, 5});
    items.Item.Add({IT_Gold, 1});
    items.Item.Add({IT_Money, 2});
    items.Item.Add({IT_Money, 3});
    // The first mapping of the package is money, and the first of the two money rows has the name
    // 2. The result is null when the mapped item has no row, as for GT_Package2, or when there is
    // no mapping, as for GT_Package3.
    EXPECT_EQ(items.GetGoodsRepItem({.GoodsType = GT_Package1})->ItemName, 2);
    EXPECT_EQ(items.GetGoodsRepItem({.GoodsType = GT_Package2}), nullptr);
    EXPECT_EQ(items.GetGoodsRepItem({.GoodsType = GT_Package3}), nullptr);
}

TEST(Tables, TheFirstStagesTutorialIsTheOneChangeAndItStays) {
    const auto changeable = [](const cInGameTutorialStepList& step) {
        return std::tuple(step.UseRunSpeech, step.DirectingTime, step.TutorialActionType, step.CharacterImgPositionType,
                          step.UseInGameUi);
    };
    const Table<cInGameTutorialStepList>& steps = TutorialTable().InGameTutorialStepList;
    std::vector<decltype(changeable(steps.front()))> before;
    for (const auto& step : steps) before.push_back(changeable(step));
    const cInGameTutorialStepList& first = steps.Get(1);
    // These are copies. first refers to the live row, so without them the later comparison would
    // check the row against itself.
    const auto [order, image] = std::tuple(first.TutoOrder, first.CharacterImage);

    for (int again = 0; again < 2; ++again) SetFirstStageTutorialToDragGuide();
    EXPECT_EQ(changeable(first), std::tuple(false, 0.f, eTutorialActionType::TAT_ST1_DragGuide,
                                            eCharacterImgPositionType::CIPT_Right, true));
    EXPECT_EQ(std::tie(first.TutoOrder, first.CharacterImage), std::tie(order, image));
    // The pointer difference is the index of the changed row. With its entry brought up to date,
    // the loop can demand that every other row is as it was.
    before[&first - &steps.front()] = changeable(first);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(changeable(steps[i]), before[i]) << i;
}

}  // namespace
