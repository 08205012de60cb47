#include "server/leaderboard/leaderboard_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/leaderboard/score_store.h"
#include "support/private_redis.h"

namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string Board = "/leaderboard/v2.0/appkeys/TestKey012345678/factors/1/";
const std::string AmyProof = "0123456789abcdef0123456789abcdef";
const std::string EveProof = "fedcba9876543210fedcba9876543210";

enum class Storage { Sqlite, Redis };

class Leaderboard : public testing::TestWithParam<Storage> {
protected:
    Leaderboard() {
        if (GetParam() == Storage::Redis) Redis.emplace();
        ForgetFile();
        Restart();
    }
    ~Leaderboard() override {
        Server.reset();
        ForgetFile();
    }

    void ForgetFile() {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(Database + end);
    }

    std::string Where() const { return Redis ? Redis->Address() : Database; }

    void Restart() {
        Server.reset();
        Server.emplace(Settings());
    }

    server::LeaderboardServer::Options Settings() const {
        return {.AppKey = "TestKey012345678", .Storage = Where(), .PostsPerAddress = {1000, 1ms},
                .PostsPerUser = {1000, 1ms}};
    }

    httplib::Client Client() {
        httplib::Client client(Server->Address());
        client.set_read_timeout(5s);
        return client;
    }

    httplib::Result Send(const std::string& user, const std::string& body, const std::string& proof) {
        httplib::Headers headers;
        if (!proof.empty()) headers.emplace("Authorization", "Bearer " + proof);
        return Client().Post(Board + "users/" + user + "/score-with-extra", headers, body, "application/json");
    }

    int PostAs(const std::string& proof, const std::string& user, double score, const std::string& extra = "US0001") {
        const Json body = {{"transactionId", 1234}, {"score", score}, {"extra", extra}};
        return Send(user, body.dump(), proof)->status;
    }

    /// Each player with a proof of his own.
    void Post(const std::string& user, double score, const std::string& extra = "US0001Name") {
        ASSERT_EQ(PostAs(std::string(32, user[0]), user, score, extra), 200);
    }

    Json Get(const std::string& query) { return Json::parse(Client().Get(Board + "users?" + query)->body); }

    Names List(const std::string& query) {
        Names names;
        const Json answer = Get(query);
        for (const Json& entry : answer["userInfosByRange"]["userInfos"]) names.push_back(entry["userId"]);
        return names;
    }

    std::optional<PrivateRedis> Redis;
    const std::string Database = testing::TempDir() + "leaderboard-" + std::to_string(getpid()) + ".db";
    std::optional<server::LeaderboardServer> Server;
};

INSTANTIATE_TEST_SUITE_P(Stores, Leaderboard, testing::Values(Storage::Sqlite, Storage::Redis),
                         [](const auto& info) { return info.param == Storage::Sqlite ? "Sqlite" : "Redis"; });

TEST_P(Leaderboard, RanksHighestFirstWithTiesToTheEarliestAndSurvivesARestart) {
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

TEST_P(Leaderboard, AnUnknownPlayerHasRankZeroAndBoardsAreApart) {
    Post("amy", 5);
    const auto answer = Client().Get("/leaderboard/v2.0/appkeys/TestKey012345678/factors/100/users?userId=amy");
    const Json onTestBoard = Json::parse(answer->body);
    EXPECT_EQ(onTestBoard["header"]["isSuccessful"], true);
    EXPECT_EQ(onTestBoard["userInfo"]["rank"], 0);
}

TEST_P(Leaderboard, RefusesBadRequests) {
    for (const std::string& path : {std::string("/leaderboard/v2.0/appkeys/OtherKey01234567/factors/1/users?userId=a"),
                                    Board + "users", Board + "users?start=0&size=1", Board + "users?start=1&size=1e9",
                                    Board + "users?userId=a&prevSize=-1&nextSize=1", Board + "users?userId=%27"}) {
        EXPECT_EQ(Client().Get(path)->status / 100, 4) << path;
    }
    for (const std::string& body :
         Names{"", "[]", "{", R"({"score":"1","extra":""})", R"({"score":1})", R"({"score":1e999,"extra":""})",
               R"({"score":1e308,"extra":""})", R"({"score":-1,"extra":""})", R"({"score":2147483648,"extra":""})",
               R"({"score":10.5,"extra":""})", R"({"score":1,"extra":")" + std::string(100, 'x') + "\"}",
               R"({"score":1,"extra":""})" + std::string(5000, ' ')}) {
        EXPECT_EQ(Send("a", body, AmyProof)->status / 100, 4) << body;
    }
    EXPECT_EQ(List("start=1&size=10"), Names{});
    EXPECT_EQ(PostAs(AmyProof, "a", 0), 200);
    EXPECT_EQ(PostAs(AmyProof, "a", 2147483647), 200);
}

TEST_P(Leaderboard, TakesPostsForAPlayerOnlyWithTheProofOfHisFirstPost) {
    EXPECT_EQ(PostAs(AmyProof, "amy", 300), 200);
    EXPECT_EQ(PostAs(EveProof, "eve", 10), 200);

    for (const std::string& proof : {std::string(), EveProof, AmyProof.substr(0, 31), AmyProof + "0",
                                     std::string("0123456789abcdef0123456789abcde!")}) {
        EXPECT_EQ(PostAs(proof, "amy", 0) / 100, 4) << proof;
    }
    for (const auto& [header, value] : {std::pair("Authorization", AmyProof), {"Authorization", "Basic " + AmyProof},
                                        {"Proof", "Bearer " + AmyProof}}) {
        const auto answer = Client().Post(Board + "users/amy/score-with-extra", {{header, value}},
                                          R"({"score":0,"extra":""})", "application/json");
        EXPECT_EQ(answer->status, 401) << header << ": " << value;
    }
    EXPECT_EQ(PostAs("", "newcomer", 100), 401) << "a first post needs a proof too";
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 300.0);
    EXPECT_EQ(Get("userId=newcomer")["userInfo"]["rank"], 0);

    Restart();
    EXPECT_EQ(PostAs(EveProof, "amy", 0), 403);
    EXPECT_EQ(PostAs(AmyProof, "amy", 310), 200);
    const auto testBoard = Client().Post("/leaderboard/v2.0/appkeys/TestKey012345678/factors/100/users/amy/score-with-extra",
                                         {{"Authorization", "Bearer " + EveProof}}, R"({"score":1,"extra":""})",
                                         "application/json");
    EXPECT_EQ(testBoard->status, 403) << "one proof for all boards";
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 310.0);
}

/// Players who posted before posts needed a proof: the first proof to come is kept, as for a new player.
TEST_P(Leaderboard, APlayerOnTheBoardWithoutAProofGetsOneAtHisNextPost) {
    Server.reset();
    server::OpenScoreStore(Where())->PostMany(1, {{"old", 500, "US0100Old"}, {"older", 400, "US0090Older"}});
    Restart();
    EXPECT_EQ(Get("userId=old")["userInfo"]["rank"], 1);
    EXPECT_EQ(PostAs(AmyProof, "old", 510), 200);
    EXPECT_EQ(PostAs(EveProof, "old", 0), 403);
    EXPECT_EQ(Get("userId=old")["userInfo"]["score"], 510.0);
    EXPECT_EQ(Get("userId=older")["userInfo"]["rank"], 2);
}

TEST_P(Leaderboard, LimitsPostsPerAddressAndPerPlayer) {
    auto settings = Settings();
    settings.PostsPerAddress = {6, 1h};
    settings.PostsPerUser = {2, 1h};
    Server.reset();
    Server.emplace(settings);

    EXPECT_EQ(PostAs(AmyProof, "amy", 1), 200);
    EXPECT_EQ(PostAs(AmyProof, "amy", 2), 200);
    EXPECT_EQ(PostAs(AmyProof, "amy", 3), 429);
    EXPECT_EQ(PostAs(EveProof, "amy", 4), 403) << "a wrong proof does not use up the player's posts";
    EXPECT_EQ(PostAs(EveProof, "eve", 5), 200);
    EXPECT_EQ(PostAs(EveProof, "eve", 6), 200);
    const auto refused = Send("zoe", R"({"score":7,"extra":""})", EveProof);
    EXPECT_EQ(refused->status, 429) << "the address has used its six";
    EXPECT_TRUE(refused->has_header("Retry-After"));
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 2.0);
    EXPECT_EQ(List("start=1&size=10"), (Names{"eve", "amy"})) << "queries are not limited";
}

TEST(SharedLeaderboard, AnswersAFailureWhileRedisIsDownAndFindsItAgain) {
    std::optional<PrivateRedis> redis(std::in_place);
    const int port = redis->Port();
    const server::LeaderboardServer board({.AppKey = "TestKey012345678", .Storage = redis->Address()});
    httplib::Client client(board.Address());
    const std::string query = Board + "users?userId=amy";
    EXPECT_EQ(client.Get(query)->status, 200);
    redis.reset();
    EXPECT_EQ(client.Get(query)->status, 500);
    redis.emplace(port);
    EXPECT_EQ(client.Get(query)->status, 200);
}

/// A raw connection that sends a request a few bytes at a time.
class Drip {
public:
    explicit Drip(int port) : Socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const timeval wait{0, 200'000};
        setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~Drip() { close(Socket); }

    /// False once the server has closed the connection.
    bool Send(std::string_view bytes) { return send(Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }

    /// What the server has sent, waiting up to 0.2 s.
    std::string Answer() {
        char buffer[256];
        const ssize_t got = recv(Socket, buffer, sizeof buffer, 0);
        return got > 0 ? std::string(buffer, got) : "";
    }

private:
    int Socket;
};

TEST_P(Leaderboard, ClientsThatSendSlowlyHoldNoWorkerAndAreCutOffAtTheDeadline) {
    Post("amy", 5);
    const std::string request = "POST " + Board + "users/amy/score-with-extra HTTP/1.1\r\nHost: x\r\n";
    std::vector<std::unique_ptr<Drip>> drips;
    for (int i = 0; i < 16; ++i) drips.push_back(std::make_unique<Drip>(Server->Port()));
    const auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    bool cutOff = false;
    while (!cutOff && std::chrono::steady_clock::now() - start < 6s) {
        for (auto& drip : drips) drip->Send(request.substr(sent % request.size(), 2));
        sent += 2;
        // Each time, beside them, a normal request that must not wait for them.
        httplib::Client client(Server->Address());
        client.set_connection_timeout(1s);
        client.set_read_timeout(1s);
        client.set_write_timeout(1s);
        const auto answer = client.Get(Board + "users?userId=amy");
        ASSERT_TRUE(answer) << "no answer within 1 s after " << sent << " bytes dripped";
        EXPECT_EQ(answer->status, 200);
        cutOff = drips.front()->Answer().starts_with("HTTP/1.1 408");
    }
    EXPECT_TRUE(cutOff) << "the drip goes on past the two seconds of a request";
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
}

}  // namespace
