#include <gmock/gmock.h>

#include "data/csv_reader.h"
#include "data/table_loader.h"
#include "engine/core/log.h"
#include "support/game_test.h"

namespace {

using enum eItemType;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(CSVReader, SplitsALineIntoAtMostTheFirstLinesColumns) {
    const std::pair<std::string, Cells> lines[] = {
        {"a,b,c,d", {"a", "b", "c"}},         {"a", {"a"}},
        {",№,x\\ny", {"0", "", "x\ny"}},      {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"\"a\",b,c", {"a", "b", "c"}},       {"\",\"\"a\"\" b\",c", {",a b", "c"}},
        {"\r\n\r\n\t가,b\rnext", {"가", "b"}}};
    for (const auto& [line, cells] : lines) {
        CSVReader reader("one,№,three,,five\n" + line);
        reader.ReadCSVLine();
        EXPECT_EQ(reader.ReadCSVLine(), cells) << line;
    }
}

TEST(TableLoader, DropsABadRowWithItsLineAndLoadsTheRestButFails) {
    const TestContent content;
    content.Write(
        "sheets/Test/Rows.csv",
        "Type,PVE,PVP\r\nnotes\r\n@\r\nWT_SG1,TRUE,false\r\n\r\nWT_SG1,,True\r\nWT_AR1\r\n2,True,True\r\n@\r\njunk");
    content.Write("sheets/generated/Test/Rows.csv", "Type,PVE,PVP\n@\nWT_MG1,False,True\n@");
    const engine::LogCapture log;
    Table<cInit_Weapon> table;

    EXPECT_FALSE(TableLoader(table, "Test/Rows"));
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("Rows.csv:6: '0'"), HasSubstr("Rows.csv:7: the row ends")));
    std::vector<int> weapons;
    for (const cInit_Weapon& row : table) weapons.push_back(engine::ToInt(row.WeaponType));
    EXPECT_THAT(weapons, ElementsAre(17, 2, 33));
    EXPECT_FALSE(TableLoader(table, "Test/Absent"));
}

using Rewards = WorldTest;

TEST_F(Rewards, ListsSkipEmptySlotsAndRollEachRandomRowAlone) {
    cRewardTable table;
    table.Reward.Add({1, "", IT_Gold, 5, IT_None, 9, IT_Money, 0});
    for (const auto& [item, chance] : {std::pair(IT_Gold, 0.f), {IT_Money, 1.f}, {IT_Energy, 0.25f}}) {
        table.Reward_Random.Add({1, "", item, 1, chance});
    }
    EXPECT_EQ(table.GetRewardList(1), (RewardList{{IT_Gold, 5}, {IT_Money, 0}}));
    EXPECT_EQ(table.GetRewardList(2), RewardList());

    RewardList rolled;
    for (int i = 0; i < 1000; ++i) MergeRewards(rolled, table.GetRandomRewardList(1));
    ASSERT_EQ(rolled.size(), 2u);
    EXPECT_EQ(rolled[0], cRewardData(IT_Money, 1000));
    EXPECT_NEAR(rolled[1].Amount, 250, 60);
}

}  // namespace
