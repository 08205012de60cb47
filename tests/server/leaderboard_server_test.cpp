/*
 * Runs a LeaderboardServer in the test process and talks to it over HTTP as a game client would:
 * signed posts go in and ranked queries come out. The tests of the Leaderboard fixture run twice,
 * on a SQLite file and on a private Redis, and the fixture keeps the storage while Restart
 * replaces the server. Posts carry a number that must rise for a key, so the fixture counts the
 * numbers it has used. The remaining tests are about Redis alone: an outage, and the settings it
 * must have to be accepted.
 */
#include "server/leaderboard/leaderboard_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/leaderboard/post_signature.h"
#include "server/leaderboard/score_store.h"
#include "support/private_redis.h"

namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

// The factor in the path picks the board: 1 here, while tests that need a second board write out
// factor 100.
const std::string Board = "/leaderboard/v2.0/appkeys/TestKey012345678/factors/1/";
const std::string AmyKey = std::string(64, 'a');
const std::string EveKey = std::string(64, 'e');
const std::string Body = R"({"transactionId":1234,"score":5.0,"extra":"US0001Amy"})";

std::string PostPath(const std::string& user, const std::string& board = Board) {
    return board + "users/" + user + "/score-with-extra";
}

// The signature covers the method, path and body together with the number, so both strings must be
// the very ones that are sent. If SignPost gives no signature, the headers are empty and the post
// goes out unsigned.
httplib::Headers Signed(const std::string& key, uint64_t count, const std::string& path, const std::string& body) {
    const auto signature = server::SignPost(key, count, "POST", path, body);
    if (!signature) return {};
    const auto headers = signature->Headers();
    return {headers.begin(), headers.end()};
}

enum class Storage { Sqlite, Redis };

class Leaderboard : public testing::TestWithParam<Storage> {
protected:
    // Redis comes first, because Where() chooses the storage by whether it is there. The file is
    // removed before the server starts, so that scores left by an earlier test of this process
    // cannot show up.
    Leaderboard() {
        if (GetParam() == Storage::Redis) Redis.emplace();
        ForgetFile();
        Restart();
    }
    // The server must let go of the database before its files are removed.
    ~Leaderboard() override {
        Server.reset();
        ForgetFile();
    }

    // SQLite may keep a write-ahead log and its shared memory file beside the database; a log left
    // behind would belong to a database that is gone. Removing a file that does not exist is no
    // error.
    void ForgetFile() {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(Database + end);
    }

    std::string Where() const { return Redis ? Redis->Address() : Database; }

    // The old server is gone before the new one opens the same storage. Counts is left as it is,
    // so numbers go on rising across the restart, as the stored ones require.
    void Restart() {
        Server.reset();
        Server.emplace(Settings());
    }

    // The limits are wide enough to stay out of the way; a test about limits changes a copy and
    // builds the server from it. MayLoseBoard is needed because the private Redis keeps nothing on
    // disk, which the server otherwise refuses.
    server::LeaderboardServer::Options Settings() const {
        return {.AppKey = "TestKey012345678", .Storage = Where(), .PostsPerAddress = {1000, 1ms},
                .PostsPerUser = {1000, 1ms}, .MayLoseBoard = true};
    }

    // The address is asked for on each call, so it is that of the present server after a restart
    // too.
    httplib::Client Client() {
        httplib::Client client(Server->Address());
        client.set_read_timeout(5s);
        return client;
    }

    /// Signed with `key` and the next number of that key; no signature for an empty key.
    httplib::Result Send(const std::string& user, const std::string& body, const std::string& key) {
        const std::string path = PostPath(user);
        // The number goes up before it is used, so a key's first post has number 1. It goes up for
        // refused posts as well, which only leaves a gap.
        return Send(path, body, key.empty() ? httplib::Headers() : Signed(key, ++Counts[key], path, body));
    }

    // Chosen by the type of the third argument. It sends the headers as they are and leaves Counts
    // alone, so a test can repeat a post or pair a signature with another body.
    httplib::Result Send(const std::string& path, const std::string& body, const httplib::Headers& headers) {
        return Client().Post(path, headers, body, "application/json");
    }

    int PostAs(const std::string& key, const std::string& user, double score, const std::string& extra = "US0001") {
        const Json body = {{"transactionId", 1234}, {"score", score}, {"extra", extra}};
        return Send(user, body.dump(), key)->status;
    }

    /// Each player with a key of his own.
    void Post(const std::string& user, double score, const std::string& extra = "US0001Name") {
        // The key follows from the first letter: 'b' is 98, 98 % 16 is 2, so bob signs with 64
        // times '2'. Names whose first letters are equal or 16 apart share a key. A failed ASSERT
        // leaves only this helper, and the test goes on.
        ASSERT_EQ(PostAs(std::string(64, "0123456789abcdef"[user[0] % 16]), user, score, extra), 200);
    }

    Json Get(const std::string& query) { return Json::parse(Client().Get(Board + "users?" + query)->body); }

    // Keeps the order of the answer, so comparing with a list of names checks the ranking too.
    Names List(const std::string& query) {
        Names names;
        // Held in a variable because the loop below runs over a reference into it; a temporary
        // would be gone before the first step.
        const Json answer = Get(query);
        for (const Json& entry : answer["userInfosByRange"]["userInfos"]) names.push_back(entry["userId"]);
        return names;
    }

    // Declared before Server, so that it is destroyed after it.
    std::optional<PrivateRedis> Redis;
    // The process id keeps test processes that run side by side off each other's file.
    const std::string Database = testing::TempDir() + "leaderboard-" + std::to_string(getpid()) + ".db";
    std::optional<server::LeaderboardServer> Server;
    std::map<std::string, uint64_t> Counts;  ///< The last number of each key.
};

INSTANTIATE_TEST_SUITE_P(Stores, Leaderboard, testing::Values(Storage::Sqlite, Storage::Redis),
                         [](const auto& info) { return info.param == Storage::Sqlite ? "Sqlite" : "Redis"; });

// The latest score counts, not the best: bob falls from 90 to 10 and so from rank 1 to 4. Zed
// reached 50 before amy, and posting 50 again does not cost him that place.
TEST_P(Leaderboard, RanksHighestFirstWithTiesToTheEarliestAndSurvivesARestart) {
    Post("zed", 50);
    Post("amy", 50);
    Post("bob", 90);
    Post("cat", 70, "x'); DROP TABLE scores;--");
    Post("bob", 10);
    Post("zed", 50);
    // Everything below is read by a new server, so it must come from the storage.
    Restart();

    EXPECT_EQ(List("start=1&size=10"), (Names{"cat", "zed", "amy", "bob"}));
    EXPECT_EQ(List("start=2&size=2"), (Names{"zed", "amy"}));
    // Zed is second, so only one of the four players asked for before him exists; the range is cut
    // short at the top.
    EXPECT_EQ(List("userId=zed&prevSize=4&nextSize=1"), (Names{"cat", "zed", "amy"}));
    const Json bob = Get("userId=bob")["userInfo"];
    EXPECT_EQ(bob["rank"], 4);
    // The rank bob had with his 90, before his last post.
    EXPECT_EQ(bob["preRank"], 1);
    EXPECT_EQ(bob["score"], 10.0);
    EXPECT_EQ(Get("userId=cat")["userInfo"]["extra"], "x'); DROP TABLE scores;--");
}

// An unknown player is a successful answer with rank 0, not an HTTP error. Amy has a score under
// factor 1 only, so factor 100 does not know her.
TEST_P(Leaderboard, AnUnknownPlayerHasRankZeroAndBoardsAreApart) {
    Post("amy", 5);
    const auto answer = Client().Get("/leaderboard/v2.0/appkeys/TestKey012345678/factors/100/users?userId=amy");
    const Json onTestBoard = Json::parse(answer->body);
    EXPECT_EQ(onTestBoard["header"]["isSuccessful"], true);
    EXPECT_EQ(onTestBoard["userInfo"]["rank"], 0);
}

TEST_P(Leaderboard, RefusesBadRequests) {
    // In turn: another app key, no query at all, a start below the first rank, a size that is not
    // accepted, a negative size, and a quote in the user id.
    for (const std::string& path : {std::string("/leaderboard/v2.0/appkeys/OtherKey01234567/factors/1/users?userId=a"),
                                    Board + "users", Board + "users?start=0&size=1", Board + "users?start=1&size=1e9",
                                    Board + "users?userId=a&prevSize=-1&nextSize=1", Board + "users?userId=%27"}) {
        EXPECT_EQ(Client().Get(path)->status / 100, 4) << path;
    }
    // These posts are properly signed, so it is the body that is refused. Among them: 1e999 does
    // not fit a double, 1e308 does but is far too high, 2147483648 is one above the highest score,
    // 10.5 is not whole, and the last is valid JSON made too long by spaces.
    for (const std::string& body :
         Names{"", "[]", "{", R"({"score":"1","extra":""})", R"({"score":1})", R"({"score":1e999,"extra":""})",
               R"({"score":1e308,"extra":""})", R"({"score":-1,"extra":""})", R"({"score":2147483648,"extra":""})",
               R"({"score":10.5,"extra":""})", R"({"score":1,"extra":")" + std::string(100, 'x') + "\"}",
               R"({"score":1,"extra":""})" + std::string(5000, ' ')}) {
        EXPECT_EQ(Send("a", body, AmyKey)->status / 100, 4) << body;
    }
    // No refused post has left an entry. The two posts after this show that both ends of the
    // range, 0 and 2147483647, are still accepted.
    EXPECT_EQ(List("start=1&size=10"), Names{});
    EXPECT_EQ(PostAs(AmyKey, "a", 0), 200);
    EXPECT_EQ(PostAs(AmyKey, "a", 2147483647), 200);
}

TEST_P(Leaderboard, TakesPostsForAPlayerOnlyWithTheSignatureOfHisFirstKey) {
    EXPECT_EQ(PostAs(AmyKey, "amy", 300), 200);
    EXPECT_EQ(PostAs(EveKey, "eve", 10), 200);
    EXPECT_EQ(PostAs(EveKey, "amy", 0), 403) << "another player's key";
    EXPECT_EQ(PostAs("", "amy", 0), 401);
    EXPECT_EQ(PostAs("", "newcomer", 100), 401) << "a first post needs a signature too";

    const std::string amy = PostPath("amy");
    // Number 5000 is far above the 1 that Amy's key has used, so none of the variants below can be
    // refused merely for an old number.
    const httplib::Headers good = Signed(AmyKey, 5000, amy, Body);
    const auto without = [&](const std::string& name) {
        httplib::Headers headers = good;
        headers.erase(name);
        return headers;
    };
    // Headers can hold a name twice, so the old value is taken out before the new one goes in.
    const auto with = [&](const std::string& name, const std::string& value) {
        httplib::Headers headers = without(name);
        headers.emplace(name, value);
        return headers;
    };
    std::string flipped = good.find(server::PostSignatureHeader)->second;
    // The replacement always differs from the character it replaces and is still a hex digit.
    flipped[10] = flipped[10] == '0' ? '1' : '0';
    std::string upper = good.find(server::PlayerKeyHeader)->second;
    std::ranges::transform(upper, upper.begin(), ::toupper);
    // A missing header gives 401, and one that is there but does not fit gives 403. "05000" is the
    // same number spelled otherwise, and the long one exceeds 64 bits. The last three are
    // correctly signed, but for another score, another player and another board than the post they
    // are sent with.
    const std::vector<std::pair<httplib::Headers, int>> refused = {
        {without(server::PlayerKeyHeader), 401},
        {without(server::PostCountHeader), 401},
        {without(server::PostSignatureHeader), 401},
        {with(server::PostSignatureHeader, flipped), 403},
        {with(server::PostSignatureHeader, "00"), 403},
        {with(server::PlayerKeyHeader, upper), 403},
        {with(server::PlayerKeyHeader, std::string(64, 'z')), 403},
        {with(server::PostCountHeader, "5001"), 403},
        {with(server::PostCountHeader, "05000"), 403},
        {with(server::PostCountHeader, "-1"), 403},
        {with(server::PostCountHeader, "99999999999999999999999"), 403},
        {Signed(AmyKey, 5001, amy, R"({"transactionId":1234,"score":9999.0,"extra":"US0001Amy"})"), 403},
        {Signed(AmyKey, 5002, PostPath("eve"), Body), 403},
        {Signed(AmyKey, 5003, PostPath("amy", "/leaderboard/v2.0/appkeys/TestKey012345678/factors/100/"), Body), 403},
    };
    for (const auto& [headers, status] : refused) {
        std::string shown;
        for (const auto& [name, value] : headers) shown += name + ": " + value + "; ";
        EXPECT_EQ(Send(amy, Body, headers)->status, status) << shown;
    }
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 300.0);
    EXPECT_EQ(Get("userId=newcomer")["userInfo"]["rank"], 0);

    // Still accepted after 5001 to 5003 were refused: only an accepted post moves the number the
    // server remembers.
    EXPECT_EQ(Send(amy, Body, good)->status, 200);
    EXPECT_EQ(Send(amy, Body, good)->status, 403) << "the same post again";
    EXPECT_EQ(Send(amy, Body, Signed(AmyKey, 4999, amy, Body))->status, 403) << "an older post";
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 5.0);

    Restart();
    EXPECT_EQ(Send(amy, Body, good)->status, 403) << "the same post after a restart";
    EXPECT_EQ(PostAs(EveKey, "amy", 0), 403);
    // The fixture's count for this key stands at 1, and number 2 would be refused as old; from
    // here the next is 5001.
    Counts[AmyKey] = 5000;
    EXPECT_EQ(PostAs(AmyKey, "amy", 310), 200);
    const std::string testBoard = PostPath("amy", "/leaderboard/v2.0/appkeys/TestKey012345678/factors/100/");
    // Amy has no score on this board, yet the key she first used elsewhere already holds here.
    EXPECT_EQ(Send(testBoard, Body, Signed(EveKey, 90000, testBoard, Body))->status, 403) << "one key for all boards";
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 310.0);
}

/// The rooms tell the board of each player's key when he says hello, before any other player can see his id.
TEST_P(Leaderboard, AnIdThatTheRoomsHaveSeenIsItsPlayersBeforeHisFirstPost) {
    // Claims name a player by the id the rooms use, posts by the id of the board. The board's form
    // of amy is written out here, so the test also fixes how one becomes the other.
    const std::string amy = "AAECAwQFBgcICQoLDA0ODw==", eve = "EBESExQVFhcYGRobHB0eHw==";
    const std::string amyOnBoard = "03020100-0504-0706-0809-0a0b0c0d0e0f";
    // The first claim stands; the later one with Eve's key changes nothing, as the 403 and 200
    // below show.
    Server->ClaimForPlayer(amy, *server::PublicKeyOf(AmyKey), "10.0.0.1");
    Server->ClaimForPlayer(amy, *server::PublicKeyOf(EveKey), "10.0.0.2");  // Someone who says hello with amy's id.
    Server->ClaimForPlayer(eve, "not a key", "10.0.0.2");
    EXPECT_EQ(Get("userId=" + amyOnBoard)["userInfo"]["rank"], 0) << "a claim is no post";
    EXPECT_EQ(PostAs(EveKey, amyOnBoard, 900), 403);
    EXPECT_EQ(PostAs(AmyKey, amyOnBoard, 12), 200);
    EXPECT_EQ(PostAs(EveKey, *server::BoardIdOf(eve), 5), 200) << "a claim with no key keeps nothing";
    Restart();
    EXPECT_EQ(PostAs(EveKey, amyOnBoard, 900), 403);
    EXPECT_EQ(Get("userId=" + amyOnBoard)["userInfo"]["score"], 12.0);
}

/// Made-up ids at hellos would each keep a key for good: an address has a share of keys kept anew, and players who
/// come back cost it nothing. An id that comes beyond the share has its key kept at its first post.
TEST_P(Leaderboard, AnAddressKeepsKeysForNewIdsOnlyUpToItsShare) {
    // Three new keys at once for an address. The server takes its options when it is built, and
    // Restart would use the plain Settings(), so it is built here by hand.
    auto settings = Settings();
    settings.NewKeysPerAddress = {3, 1h};
    Server.reset();
    Server.emplace(settings);
    const std::string ids[] = {"AAECAwQFBgcICQoLDA0ODw==", "EBESExQVFhcYGRobHB0eHw==", "ICEiIyQlJicoKSorLC0uLw==",
                               "MDEyMzQ1Njc4OTo7PD0+Pw==", "QEFCQ0RFRkdISUpLTE1OTw=="};
    const std::string amyKey = *server::PublicKeyOf(AmyKey);
    // Nine claims but only three different ids, which fill the share of three exactly. They all
    // bring the same key: the share counts ids, not keys.
    for (int round = 0; round < 3; ++round) {
        for (int index = 0; index < 3; ++index) Server->ClaimForPlayer(ids[index], amyKey, "10.0.0.7");
    }
    Server->ClaimForPlayer(ids[3], amyKey, "10.0.0.7");  // Beyond the share: nothing is kept.
    Server->ClaimForPlayer(ids[4], amyKey, "10.0.0.8");  // Another address has a share of its own.
    // Eve's post is refused where Amy's key was kept at the claim. At ids[3] nothing was kept, so
    // there her own key becomes the first.
    for (const int kept : {0, 1, 2, 4}) {
        EXPECT_EQ(PostAs(EveKey, *server::BoardIdOf(ids[kept]), 900), 403) << "the key of id " << kept << " is kept";
    }
    EXPECT_EQ(PostAs(EveKey, *server::BoardIdOf(ids[3]), 900), 200) << "the first post keeps the key instead";
}

/// Players who posted before posts were signed: the first key to come is kept, as for a new player.
TEST_P(Leaderboard, APlayerOnTheBoardWithoutAKeyGetsOneAtHisNextPost) {
    Server.reset();
    // Written straight to the storage while no server has it open, which gives scores without
    // keys. The 1 is the factor in Board.
    server::OpenScoreStore(Where())->PostMany(1, {{"old", 500, "US0100Old"}, {"older", 400, "US0090Older"}});
    Restart();
    EXPECT_EQ(Get("userId=old")["userInfo"]["rank"], 1);
    EXPECT_EQ(PostAs(AmyKey, "old", 510), 200);
    EXPECT_EQ(PostAs(EveKey, "old", 0), 403);
    EXPECT_EQ(Get("userId=old")["userInfo"]["score"], 510.0);
    EXPECT_EQ(Get("userId=older")["userInfo"]["rank"], 2);
}

// The address pays for refused posts too: two for amy, one over her limit, one with the wrong key
// and two for eve make six, so the seventh, for zoe, gets 429.
TEST_P(Leaderboard, LimitsPostsPerAddressAndPerPlayer) {
    auto settings = Settings();
    settings.PostsPerAddress = {6, 30min};
    settings.PostsPerUser = {2, 1h};
    Server.reset();
    Server.emplace(settings);

    EXPECT_EQ(PostAs(AmyKey, "amy", 1), 200);
    EXPECT_EQ(PostAs(AmyKey, "amy", 2), 200);
    const std::string amy = PostPath("amy"), third = R"({"transactionId":1234,"score":3.0,"extra":"US0001"})";
    // The headers are kept so that the very same post, number included, can be sent again after
    // the restart.
    const httplib::Headers thirdSigned = Signed(AmyKey, ++Counts[AmyKey], amy, third);
    const auto overPlayer = Send(amy, third, thirdSigned);
    EXPECT_EQ(overPlayer->status, 429);
    EXPECT_EQ(overPlayer->get_header_value("Retry-After"), "3600") << "a post for the player an hour from now";
    // Amy's two posts are used up, yet the answer is 403 and not 429: the signature is looked at
    // before the player's limit.
    EXPECT_EQ(PostAs(EveKey, "amy", 4), 403) << "a wrong signature does not use up the player's posts";
    EXPECT_EQ(PostAs(EveKey, "eve", 5), 200);
    EXPECT_EQ(PostAs(EveKey, "eve", 6), 200);
    const auto refused = Send("zoe", R"({"score":7,"extra":""})", EveKey);
    EXPECT_EQ(refused->status, 429) << "the address has used its six";
    EXPECT_EQ(refused->get_header_value("Retry-After"), "1800") << "one more for the address each half hour";
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 2.0);
    EXPECT_EQ(List("start=1&size=10"), (Names{"eve", "amy"})) << "queries are not limited";

    // The limits start afresh with the server; the refused post had spent nothing, so it goes through as it was.
    Restart();
    EXPECT_EQ(Send(amy, third, thirdSigned)->status, 200);
    EXPECT_EQ(Get("userId=amy")["userInfo"]["score"], 3.0);
}

TEST(SharedLeaderboard, AnswersAFailureWhileRedisIsDownAndFindsItAgain) {
    std::optional<PrivateRedis> redis(std::in_place);
    // Read while Redis is still up, since the new one must come back on the port that the server
    // was told at its start.
    const int port = redis->Port();
    const server::LeaderboardServer board(
        {.AppKey = "TestKey012345678", .Storage = redis->Address(), .MayLoseBoard = true});
    httplib::Client client(board.Address());
    const std::string query = Board + "users?userId=amy";
    EXPECT_EQ(client.Get(query)->status, 200);
    redis.reset();
    EXPECT_EQ(client.Get(query)->status, 500);
    redis.emplace(port);
    EXPECT_EQ(client.Get(query)->status, 200);
}

TEST(SharedLeaderboard, RefusesARedisThatKeepsNothingUnlessTheBoardMayBeLost) {
    const PrivateRedis redis;  // Neither snapshots nor an append-only file.
    const server::LeaderboardServer::Options options{.AppKey = "TestKey012345678", .Storage = redis.Address()};
    // Caught by hand rather than with EXPECT_THROW, because the message must name both ways out.
    try {
        server::LeaderboardServer refused(options);
        ADD_FAILURE() << "started on a Redis that keeps nothing";
    } catch (const std::runtime_error& refusal) {
        const std::string message = refusal.what();
        EXPECT_NE(message.find("appendonly yes"), std::string::npos) << message;
        EXPECT_NE(message.find("--board-may-be-lost"), std::string::npos) << message;
    }
    auto mayLose = options;
    mayLose.MayLoseBoard = true;
    EXPECT_NO_THROW(server::LeaderboardServer{mayLose});
    // Either an append-only file or snapshots will do.
    const auto configure = [&](const std::string& setting) {
        // Needs redis-cli on the path. The setting passes through a shell, which is why '3600 1'
        // below is quoted: it has to arrive as one argument.
        const std::string command = "redis-cli -p " + std::to_string(redis.Port()) + " config set " + setting;
        ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;
    };
    configure("appendonly yes");
    EXPECT_NO_THROW(server::LeaderboardServer{options});
    // Turned off again so that the snapshots alone must satisfy the server.
    configure("appendonly no");
    configure("save '3600 1'");
    EXPECT_NO_THROW(server::LeaderboardServer{options});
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
        // 200,000 microseconds, the 0.2 s after which Answer gives up.
        const timeval wait{0, 200'000};
        setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    // The object owns its socket, and a copy would close it a second time; the test holds these by
    // unique_ptr.
    ~Drip() { close(Socket); }

    /// False once the server has closed the connection.
    bool Send(std::string_view bytes) { return send(Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }

    /// What the server has sent, waiting up to 0.2 s.
    std::string Answer() {
        char buffer[256];
        const ssize_t got = recv(Socket, buffer, sizeof buffer, 0);
        // Empty both when nothing came in time and when the connection is closed, so it does not
        // tell the two apart.
        return got > 0 ? std::string(buffer, got) : "";
    }

private:
    int Socket;
};

// Sixteen connections drip an unfinished request while normal queries run beside them. The queries
// must be answered at once, and the drips must get a 408.
TEST_P(Leaderboard, ClientsThatSendSlowlyHoldNoWorkerAndAreCutOffAtTheDeadline) {
    Post("amy", 5);
    // The blank line that ends the headers is left out, so the request would be incomplete even if
    // all of it arrived.
    const std::string request = "POST " + Board + "users/amy/score-with-extra HTTP/1.1\r\nHost: x\r\n";
    std::vector<std::unique_ptr<Drip>> drips;
    for (int i = 0; i < 16; ++i) drips.push_back(std::make_unique<Drip>(Server->Port()));
    const auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    bool cutOff = false;
    while (!cutOff && std::chrono::steady_clock::now() - start < 6s) {
        // Two bytes a round, and a round takes about 0.2 s while Answer waits in vain: some 60
        // bytes in the six seconds, well short of the roughly 100 of the request.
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
    // The cut must not come early either; 1.5 s leaves some slack below the two seconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
}

}  // namespace
