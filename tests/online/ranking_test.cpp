/*
 * Checks what the online list rows show for given data. Each case instantiates a row from its
 * template, passes a filled struct to the row's display component through SetData, and reads the
 * texts and the flag sprite back from child objects found by name. Ranking rows are tried with
 * well-formed and malformed posted text and with the device's own board id, match records with a
 * gain, a loss and no change.
 */
#include "online/screens/ranking.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/leaderboard.h"
#include "game/save/records.h"
#include "lobby/widgets/flag.h"
#include "support/game_test.h"

namespace {

class RankingRowTest : public GameTest {
protected:
    std::string TextOf(const engine::Handle<engine::Object>& row, const char* name) {
        return row->Find(name)->Get<ui::Text>()->GetText();
    }
    std::string FlagOn(const engine::Handle<engine::Object>& row) {
        return row->Find("Flag")->Get<ui::Image>()->Sprite.Name;
    }
};

/// The text after the country and the win count comes from other players, who may post anything.
TEST_F(RankingRowTest, AnyPostedTextGivesAFlagAndANameAndOnlyTheOwnRowStandsOut) {
    // Extra is read as a country, then digits, then a name: "KR0012Gunner" gives "KR" and
    // "Gunner". With no digits, as in "K", all of it is country and the name stays empty. Angle
    // brackets and line breaks are dropped from a name but the letters between them stay, so
    // "<b>Tag\n" shows as "bTag".
    const struct {
        std::string Extra, Country, Name;
    } rows[] = {
        {"", "", ""},
        {"K", "K", ""},
        {"KR0012", "KR", ""},
        {"KR0012Gunner", "KR", "Gunner"},
        {"가나0012이름", "가나", "이름"},
        {"US0003<b>Tag\n", "US", "bTag"},
    };
    for (const auto& posted : rows) {
        const engine::Handle<engine::Object> row = engine::Instantiate("online/ranking_row");
        // The score 12.9 must show as "12": the fraction is cut off, where rounding would give
        // "13".
        row->Get<PVPRankingDisplay>()->SetData({.userId = "someone", .score = 12.9, .rank = 4, .extra = posted.Extra});
        EXPECT_EQ(TextOf(row, "Name"), posted.Name) << posted.Extra;
        EXPECT_EQ(FlagOn(row), FlagOf(posted.Country).Name) << posted.Extra;
        EXPECT_EQ(TextOf(row, "Score"), "12");
        EXPECT_EQ(TextOf(row, "Rank"), "4");
        EXPECT_TRUE(row->Find("Other")) << "another player's row";
        EXPECT_FALSE(row->Find("Mine"));
    }
    EXPECT_NE(FlagOf("KR").Name, FlagOf("").Name) << "the cases above tell a flag from the fallback";

    const engine::Handle<engine::Object> own = engine::Instantiate("online/ranking_row");
    own->Get<PVPRankingDisplay>()->SetData({.userId = Leaderboard().GetBoardId(), .extra = "KR0001Me"});
    EXPECT_TRUE(own->Find("Mine"));
    EXPECT_FALSE(own->Find("Other"));
}

TEST_F(RankingRowTest, AMatchRecordShowsItsTrophyChangeWithASign) {
    // The first element spells out the pair type, which the braced ones then take. Zero carries no
    // sign, and counts as no win below.
    for (const auto& [change, shown] : {std::pair(12, "+12"), {-8, "-8"}, {0, "0"}}) {
        const engine::Handle<engine::Object> row = engine::Instantiate("online/record_row");
        row->Get<PVPRecordDisplay>()->SetData(
            {.Nation = "KR", .NickName = "Gunner", .isWin = change > 0, .Trophy = change});
        EXPECT_EQ(TextOf(row, "Change"), shown);
        EXPECT_EQ(TextOf(row, "Name"), "Gunner");
    }
}

}  // namespace
