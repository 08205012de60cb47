#include "server/leaderboard/leaderboard_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

const std::string Board = "/leaderboard/v2.0/appkeys/TestKey012345678/factors/1/";

class Leaderboard : public testing::Test {
protected:
    Leaderboard() { Restart(); }
    ~Leaderboard() override { std::filesystem::remove(Database); }

    void Restart() {
        Server.reset();
        Server.emplace(server::LeaderboardServer::Options{"127.0.0.1", 0, "TestKey012345678", Database});
    }

    httplib::Client Client() { return httplib::Client(Server->Address()); }

    void Post(const std::string& user, double score, const std::string& extra = "US0001Name") {
        const Json body = {{"transactionId", 1234}, {"score", score}, {"extra", extra}};
        const auto answer =
            Client().Post(Board + "users/" + user + "/score-with-extra", body.dump(), "application/json");
        ASSERT_EQ(answer->status, 200);
    }

    Json Get(const std::string& query) { return Json::parse(Client().Get(Board + "users?" + query)->body); }

    Names List(const std::string& query) {
        Names names;
        const Json answer = Get(query);
        for (const Json& entry : answer["userInfosByRange"]["userInfos"]) names.push_back(entry["userId"]);
        return names;
    }

    const std::string Database = testing::TempDir() + "leaderboard-" + std::to_string(getpid()) + ".db";
    std::optional<server::LeaderboardServer> Server;
};

TEST_F(Leaderboard, RanksHighestFirstWithTiesToTheEarliestAndSurvivesARestart) {
    Post("zed", 50);
    Post("amy", 50);
    Post("bob", 90);
    Post("cat", 70, "x'); DROP TABLE scores;--");
    Post("bob", 10);
    Post("zed", 50);
    Restart();

    EXPECT_EQ(List("start=1&size=10"), (Names{"cat", "zed", "amy", "bob"}));
    EXPECT_EQ(List("start=2&size=2"), (Names{"zed", "amy"}));
    EXPECT_EQ(List("userId=zed&prevSize=4&nextSize=1"), (Names{"cat", "zed", "amy"}));
    const Json bob = Get("userId=bob")["userInfo"];
    EXPECT_EQ(bob["rank"], 4);
    EXPECT_EQ(bob["preRank"], 1);
    EXPECT_EQ(bob["score"], 10.0);
    EXPECT_EQ(Get("userId=cat")["userInfo"]["extra"], "x'); DROP TABLE scores;--");
}

TEST_F(Leaderboard, AnUnknownPlayerHasRankZeroAndBoardsAreApart) {
    Post("amy", 5);
    const auto answer = Client().Get("/leaderboard/v2.0/appkeys/TestKey012345678/factors/100/users?userId=amy");
    const Json onTestBoard = Json::parse(answer->body);
    EXPECT_EQ(onTestBoard["header"]["isSuccessful"], true);
    EXPECT_EQ(onTestBoard["userInfo"]["rank"], 0);
}

TEST_F(Leaderboard, RefusesBadRequests) {
    for (const std::string& path : {std::string("/leaderboard/v2.0/appkeys/OtherKey01234567/factors/1/users?userId=a"),
                                    Board + "users", Board + "users?start=0&size=1", Board + "users?start=1&size=1e9",
                                    Board + "users?userId=a&prevSize=-1&nextSize=1", Board + "users?userId=%27"}) {
        EXPECT_EQ(Client().Get(path)->status / 100, 4) << path;
    }
    for (const std::string& body :
         Names{"", "[]", "{", R"({"score":"1","extra":""})", R"({"score":1})", R"({"score":1e999,"extra":""})",
               R"({"score":1,"extra":")" + std::string(100, 'x') + "\"}",
               R"({"score":1,"extra":""})" + std::string(5000, ' ')}) {
        EXPECT_EQ(Client().Post(Board + "users/a/score-with-extra", body, "application/json")->status / 100, 4) << body;
    }
    EXPECT_EQ(List("start=1&size=10"), Names{});
}

}  // namespace
