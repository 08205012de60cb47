/*
 * Plays player-versus-player results through the game's hub and checks what they change: trophies,
 * rewards, streaks, history and the online ranking. Rankings are read through Answer(), which
 * starts the request, steps the world until the reply has come, and hands back the rows or
 * nothing. Some tests use the services that the fixture starts with, and others put their own Http
 * into platform::Services to choose the replies. A post that fails waits in RankingPosts inside
 * the saved game, so the last tests move the clock or restart to follow it to the board.
 */
#include <deque>

#include "data/enums/items.h"
#include "data/enums/online.h"
#include "data/enums/quests.h"
#include "data/tables/pvp.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "game/game_manager.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "platform/services.h"
#include "support/clock_test.h"
#include "support/other_rows.h"

namespace {

using enum eItemType;
using enum eRecordDataType;
using Entries = std::vector<cRankingInfo>;

class OnlineResults : public ClockTest {
protected:
    /// Nothing when the board could not be asked.
    std::optional<Entries> Answer() {
        // The outer optional tells whether the callback ran at all, the inner one whether the
        // board gave rows. With no callback within the 0.1 seconds, answer.value() throws and the
        // test fails, so silence cannot pass for a refused request.
        std::optional<std::optional<Entries>> answer;
        Hub().GetMyRank([&](const std::optional<Entries>& entries) { answer = entries; });
        World().StepFor(0.1f);
        return answer.value();
    }

    Entries Ranking() { return Answer().value(); }

    const cPVPTable& Rules = PVPTable();
};

// The side with fewer trophies is favoured at both ends of the result. At 100 against 160 a win
// gives 20 + 5 = 25 and costs the rival -15 - 2 = -17; a loss costs -15 + 3 = -12 and gives the
// rival 20 - 4 = 16. Equal counts use the base numbers 20 and -15 alone.
TEST_F(OnlineResults, TrophiesChangeByWhoWasTheUnderdog) {
    const OtherRows base(Rules.TrophyDatas, {{0, 100, 20, -15}});
    const OtherRows win(Rules.WinRangeTrophy, {{0, 100, 5, -4}});
    const OtherRows lose(Rules.LoseRangeTrophy, {{0, 100, 3, -2}});
    const struct {
        int Own, Enemy;
        bool Wins;
        // INT_MIN makes a gap that does not fit in an int, yet the result must be that of a
        // favourite who lost: -15 - 2 = -17, and 20 + 5 = 25 for the rival. In the last two rows
        // the loss stops at 0, so with 3 trophies the change reported is -3 and not -15.
        int OwnChange, EnemyChange, After;
    } matches[] = {{100, 160, true, 25, -17, 125}, {100, 160, false, -12, 16, 88}, {160, 100, true, 16, -12, 176},
                   {100, 100, true, 20, -15, 120}, {100, INT_MIN, false, -17, 25, 83},
                   // What he is told, and what his history keeps, is what his trophies moved by.
                   {3, 3, false, -3, 20, 0}, {0, 0, false, 0, 20, 0}};
    for (const auto& match : matches) {
        Game().PVPTrophy = match.Own;
        std::pair<int, int> told;
        if (match.Wins) {
            Hub().PVPWin("US", "Rival", match.Enemy, [&](const RewardList&, int own, int enemy) {
                told = {own, enemy};
            });
        } else {
            Hub().PVPLose("US", "Rival", match.Enemy, [&](int own, int enemy) { told = {own, enemy}; });
        }
        EXPECT_EQ(told, std::pair(match.OwnChange, match.EnemyChange));
        EXPECT_EQ(Game().PVPTrophy, match.After);
        EXPECT_EQ(Game().PVPRecord.back().Trophy, match.OwnChange);
    }
}

// Each win pays the base 100 money and 7 coins. The streak adds 10 money at the first win and 20
// from the second on, and every third win adds 5 gold; in the other rounds the gold entry is still
// listed, with amount 0.
TEST_F(OnlineResults, StreaksPayTheirBonusesAndOnlyTenMatchesAreRemembered) {
    constexpr auto Tier = eBattleModeTierType::BMTT_1;
    const OtherRows basic(Rules.BasicReward, {{Tier, 100, 7}});
    const OtherRows streaks(Rules.WinningStreakReward, {{Tier, 1, 10}, {Tier, 2, 20}});
    const OtherRows repeat(Rules.WinningStreakRepeat, {{Tier, 3, 5}});
    for (int streak = 1; streak <= 11; ++streak) {
        // Wins add trophies, so the count goes back to 0 each round to keep the player at the tier
        // that the rows above are for.
        Game().PVPTrophy = 0;
        RewardList paid;
        Hub().PVPWin("US", std::to_string(streak), 0, [&](const RewardList& rewards, int, int) { paid = rewards; });
        EXPECT_EQ(paid,
                  (RewardList{{IT_Money, streak == 1 ? 110 : 120}, {IT_Pvp_Coin, 7}, {IT_Gold, streak % 3 ? 0 : 5}}));
    }
    Hub().PVPLose("US", "Last", 0);
    // Eleven wins and one loss make twelve results; the two oldest, named 1 and 2, fall out, so
    // the front is 3. The loss ends the running streak but leaves the longest one at 11.
    EXPECT_EQ(Game().PVPRecord.size(), 10u);
    EXPECT_EQ(Game().PVPRecord.front().NickName, "3");
    EXPECT_EQ(Hub().GetRecordData(RDT_Battle_WinStreakCount), 0);
    EXPECT_EQ(Hub().GetRecordData(RDT_Battle_MaxWinStreakCount), 11);
}

TEST_F(OnlineResults, AFriendMatchLeavesNothingBehindEvenAfterAKill) {
    for (const bool wins : {true, false}) {
        Game().isFriendMatch = true;
        Hub().SetPVPMatchData({.RoomName = "ABCDEF"});
        World().Step();
        wins ? Hub().PVPWin("US", "Friend", 500) : Hub().PVPLose("US", "Friend", 500);
        World().Step();
        Kill();
        Launch();
        EXPECT_FALSE(Game().isFriendMatch);
        EXPECT_EQ(Hub().GetPVPRoomName(), "");
        EXPECT_TRUE(Game().PVPRecord.empty());
    }
    Game().isFriendMatch = true;
    RestartAt(Day(0, 13));
    EXPECT_FALSE(Game().isFriendMatch);
}

TEST_F(OnlineResults, AResultIsPostedAndComesBackInTheRanking) {
    EXPECT_TRUE(Ranking().empty());
    // The extra text is the country, the last four digits of the win count and at most ten
    // characters of the name. The win raises 12344 to 12345, which is written as 2345, and the
    // twelve syllables lose their last two.
    Game().PlayerData.Name = "가나다라마바사아자차카타";
    Game().SetRecordData(RDT_Battle_WinCount, 12344);
    Hub().PVPWin("US", "Rival", 0);
    const Entries ranking = Ranking();
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0].userId, Hub().GetBoardId());
    EXPECT_EQ(ranking[0].score, Game().PVPTrophy);
    EXPECT_EQ(ranking[0].extra, "US2345가나다라마바사아자차");

    // Thirty wins allow at most 30 * 40 = 1200 trophies, so 1201 shows on the board as 0, while
    // the 300 used after the restart passes.
    Game().SetRecordData(RDT_Battle_WinCount, 30);
    Game().PVPTrophy = 1201;
    Hub().PostRanking();
    EXPECT_EQ(Ranking().at(0).score, 0) << "more than 40 trophies a win";

    // The key that the board took with the first post stays in the profile.
    Kill();
    Launch();
    Game().PVPTrophy = 300;
    Hub().PostRanking();
    EXPECT_EQ(Ranking().at(0).score, 300);
    // A clock put back still numbers each post above the last one.
    engine::Preferences& kept = engine::Preferences::Get();
    // This number is far ahead of the clock, so the next two posts must count on from it, ending
    // in 1 and then 2. A post numbered by the clock alone would be below the last one.
    const std::string ahead = "4000000000000";
    kept.SetString("LeaderboardCount", ahead);
    Game().PVPTrophy = 305;
    Hub().PostRanking();
    EXPECT_EQ(Ranking().at(0).score, 305);
    Game().PVPTrophy = 306;
    Hub().PostRanking();
    EXPECT_EQ(Ranking().at(0).score, 306);
    EXPECT_EQ(kept.GetString("LeaderboardCount"), "4000000000002");
    kept.Delete("LeaderboardKey");
    Game().PVPTrophy = 310;
    Hub().PostRanking();
    EXPECT_EQ(Ranking().at(0).score, 306) << "without its key a profile cannot post for its player any more";

    Game().UserId = "someone else";
    EXPECT_EQ(Ranking().size(), 1u) << "an unranked player sees the top";
    Hub().isQAMode = true;
    EXPECT_TRUE(Ranking().empty()) << "the test board is another one";
}

TEST_F(OnlineResults, ABadAnswerGivesNoRankingAndLowersTheLock) {
    struct Canned : platform::Http {
        void Send(platform::HttpRequest, std::function<void(const platform::HttpResponse&)> answer) override {
            // The reply is delayed through Later, so the test can see the locked screen between
            // OpenRankingUI and the answer. The lambda copies the callback, because the parameter
            // is gone by the time it runs.
            Outside().Later([=, this] { answer(Response); });
        }
        platform::HttpResponse Response;
    };
    auto& http = static_cast<Canned&>(*(platform::Services::Get().Http = std::make_unique<Canned>()));
    const platform::HttpResponse answers[] = {{0, ""},
                                              {500, R"({"userInfo":{"rank":1},"userInfosByRange":{"userInfos":[{}]}})"},
                                              {200, "<html>"},
                                              {200, R"({"userInfo":null})"},
                                              {200, R"({"userInfo":{"rank":1}})"},
                                              {200, R"({"userInfo":{"rank":1},"userInfosByRange":{"userInfos":[7]}})"}};
    for (const platform::HttpResponse& answer : answers) {
        http.Response = answer;
        Hub().OpenRankingUI();
        EXPECT_TRUE(Hub().isLockedScreen);
        EXPECT_EQ(Answer(), std::nullopt) << answer.Body;
        EXPECT_FALSE(Hub().isLockedScreen);
    }
}

/// A board that answers with more than was asked, or with numbers that no rank or trophy count can be, is not shown.
TEST_F(OnlineResults, AHostileBoardGivesNoMoreRowsThanAskedAndNoNumbersThatCannotBe) {
    struct Canned : platform::Http {
        void Send(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> answer) override {
            // A ranking takes two requests: one for the player's own rank, then one for the list,
            // whose address holds prevSize or start=. Telling them apart by address lets a test
            // damage either reply alone.
            const bool ownRank = request.Url.find("prevSize") == std::string::npos &&
                                 request.Url.find("start=") == std::string::npos;
            Outside().Later([=, this] { answer({200, ownRank ? Own : List}); });
        }
        std::string Own = R"({"userInfo":{"rank":3}})", List;
    };
    auto& http = static_cast<Canned&>(*(platform::Services::Get().Http = std::make_unique<Canned>()));
    const auto listOf = [](const std::string& entry, int count) {
        std::string entries = entry;
        for (int i = 1; i < count; ++i) entries += "," + entry;
        return R"({"userInfosByRange":{"userInfos":[)" + entries + "]}}";
    };
    for (const char* own : {R"({"userInfo":{"rank":3}})", R"({"userInfo":{"rank":0}})"}) {
        http.Own = own;
        http.List = listOf(R"({"rank":1,"score":5,"extra":"KR0001Name"})", 5000);
        EXPECT_EQ(Answer().value().size(), 10u) << own;
    }

    http.Own = R"({"userInfo":{"rank":3}})";
    // A whole number may be written with a decimal point, so 2147483647.0, the largest int, is
    // shown. Fractions, values beyond int and negative scores each void the answer.
    const struct {
        const char* Entry;
        bool Shown;
    } entries[] = {{R"({"rank":2,"score":2147483647.0})", true},
                   {R"({"rank":-4,"score":0})", true},
                   {R"({"rank":1e300,"score":5})", false},
                   {R"({"rank":-99999999999999,"score":5})", false},
                   {R"({"rank":2.5,"score":5})", false},
                   {R"({"rank":2,"score":1e300})", false},
                   {R"({"rank":2,"score":-3})", false}};
    for (const auto& [entry, shown] : entries) {
        http.List = listOf(entry, 1);
        const std::optional<Entries> answer = Answer();
        EXPECT_EQ(answer.has_value(), shown) << entry;
        EXPECT_EQ(answer ? answer->size() : 1u, 1u);
    }
    // 4294967299 is 2^32 + 3, which would pass for rank 3 if it were cut to 32 bits.
    for (const char* own : {R"({"userInfo":{"rank":1e300}})", R"({"userInfo":{"rank":4294967299}})"}) {
        http.Own = own;
        EXPECT_EQ(Answer(), std::nullopt) << own;
    }
}

TEST_F(OnlineResults, APostThatDidNotGoThroughIsKeptThroughARestartAndReachesTheBoardOnce) {
    Outside().Faults.insert(platform::Fault::Leaderboard);
    Game().SetRecordData(RDT_Battle_WinCount, 10);
    Game().PVPTrophy = 20;
    Hub().PVPWin("US", "Rival", 0);
    World().StepFor(0.1f);
    const int trophies = Game().PVPTrophy;
    EXPECT_EQ(Game().RankingPosts.size(), 1u);
    Quit();
    Open();
    Outside().Faults.insert(platform::Fault::Leaderboard);
    Start();
    EXPECT_EQ(Game().RankingPosts.size(), 1u) << "kept in the saved game";
    Outside().Faults.clear();
    PassTimeTo(LocalNow() + std::chrono::minutes(11));
    EXPECT_TRUE(Game().RankingPosts.empty());
    const Entries ranking = Ranking();
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0].score, trophies);
}

/// A board whose answers the test gives, at once.
class ScriptedBoard : public platform::Http {
public:
    void Send(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> answer) override {
        Asked.push_back(std::move(request));
        platform::HttpResponse response;
        if (!Answers.empty()) {
            response = Answers.front();
            // The reply is copied and removed before the callback runs, since a callback may send
            // the next post from inside this call.
            Answers.pop_front();
        }
        if (answer) answer(response);
    }

    std::vector<platform::HttpRequest> Asked;
    std::deque<platform::HttpResponse> Answers;  ///< No answer at all once they are used up.
};

TEST_F(OnlineResults, APostRefusedForNowGoesAgainAsItWasNotBeforeItsWaitAndOneRefusedForGoodIsDropped) {
    // The board belongs to Services after the exchange, so the reference is valid only until the
    // real one is put back at the end.
    auto scripted = std::make_unique<ScriptedBoard>();
    ScriptedBoard& board = *scripted;
    std::unique_ptr<platform::Http> real = std::exchange(platform::Services::Get().Http, std::move(scripted));
    const auto now = [] { return LocalNow(); };

    board.Answers = {{429, "", 100}};
    Game().SetRecordData(RDT_Battle_WinCount, 10);
    Game().PVPTrophy = 10;
    Hub().PostRanking();
    ASSERT_EQ(board.Asked.size(), 1u);
    PassTimeTo(now() + std::chrono::seconds(98));
    EXPECT_EQ(board.Asked.size(), 1u) << "sent again before the board's Retry-After";
    board.Answers = {{200, "{}"}};
    PassTimeTo(now() + std::chrono::seconds(3));
    ASSERT_EQ(board.Asked.size(), 2u);
    EXPECT_EQ(board.Asked[1].Body, board.Asked[0].Body);
    EXPECT_EQ(board.Asked[1].Headers, board.Asked[0].Headers) << "the same post, with its own number";
    EXPECT_TRUE(Game().RankingPosts.empty());

    // Two posts that found no board go in order once it answers; each result is tried at once.
    Game().PVPTrophy = 11;
    Hub().PostRanking();
    // The second result makes a try at once, but the queue sends its oldest post, so this request
    // repeats the one with 11 trophies and the 12 waits behind it.
    Game().PVPTrophy = 12;
    Hub().PostRanking();
    ASSERT_EQ(board.Asked.size(), 4u);
    EXPECT_EQ(board.Asked[3].Body, board.Asked[2].Body) << "the oldest goes first";
    EXPECT_EQ(Game().RankingPosts.size(), 2u);
    board.Answers = {{200, "{}"}, {200, "{}"}};
    PassTimeTo(now() + std::chrono::minutes(11));
    ASSERT_EQ(board.Asked.size(), 6u);
    EXPECT_EQ(board.Asked[4].Body, board.Asked[2].Body);
    EXPECT_NE(board.Asked[5].Body, board.Asked[4].Body);
    EXPECT_NE(board.Asked[5].Body.find("12.0"), std::string::npos);
    EXPECT_TRUE(Game().RankingPosts.empty());

    {
        engine::LogCapture log;
        board.Answers = {{403, R"({"header":{"resultMessage":"the signature is not this player's"}})"}};
        Hub().PostRanking();
        EXPECT_TRUE(Game().RankingPosts.empty());
        ASSERT_EQ(log.Others.size(), 1u);
        EXPECT_NE(log.Others[0].find("403: the signature is not this player's"), std::string::npos) << log.Others[0];
    }
    PassTimeTo(now() + std::chrono::minutes(11));
    EXPECT_EQ(board.Asked.size(), 7u) << "a post refused for good is not sent again";
    platform::Services::Get().Http = std::move(real);
}

}  // namespace
