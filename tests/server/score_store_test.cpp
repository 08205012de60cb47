/*
 * Puts two kinds of score store, a SQLite file and a private Redis server, through the same checks
 * of ranking, signed posts and durability, and then through a few that concern one kind. The typed
 * fixture Scores holds a Kind, which owns the file or the server, and a ScoreStore opened on it.
 * Reopen replaces the store while the data stays, which shows what was really kept.
 */
#include "server/leaderboard/score_store.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <thread>

#include "support/private_redis.h"

namespace {

using server::PostedScore;
using server::RankedScore;
using server::ScoreStore;
using Names = std::vector<std::string>;

// The process id in the path keeps test processes that run at once apart. Clearing on construction
// too removes what a killed run with the same id may have left, including the -wal and -shm files
// that SQLite puts beside the database.
struct SqliteKind {
    std::string Path = testing::TempDir() + "scores-" + std::to_string(getpid()) + ".db";
    SqliteKind() { Clear(); }
    ~SqliteKind() { Clear(); }
    void Clear() {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(Path + end);
    }
    std::unique_ptr<ScoreStore> Open() { return server::OpenScoreStore(Path); }
};

struct RedisKind {
    PrivateRedis Redis;
    std::unique_ptr<ScoreStore> Open() { return server::OpenScoreStore(Redis.Address()); }
};

/// A signed post whose score is its number, so that the board shows which post it took.
bool Signed(ScoreStore& store, const std::string& player, const std::string& key, int64_t count) {
    return store.PostSigned(1, player, key, count, static_cast<double>(count), "");
}

template <class Kind>
class Scores : public testing::Test {
protected:
    // The old store must close before the next one opens, since a SQLite file in use refuses a
    // second store; assigning the new one directly would open it too early.
    void Reopen() {
        Store.reset();
        Store = Where.Open();
    }

    Names List(const std::vector<RankedScore>& entries) {
        Names names;
        for (const RankedScore& entry : entries) names.push_back(entry.UserId);
        return names;
    }

    // The order of these two matters: Store is opened from Where and, being declared later, is
    // destroyed first, before the file is removed or the Redis server goes.
    Kind Where;
    std::unique_ptr<ScoreStore> Store = Where.Open();
};

using Kinds = testing::Types<SqliteKind, RedisKind>;
class KindNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, SqliteKind> ? "Sqlite" : "Redis";
    }
};
TYPED_TEST_SUITE(Scores, Kinds, KindNames);

TYPED_TEST(Scores, RanksHighestFirstWithTiesToTheEarliestAndKeepsItAll) {
    ScoreStore& store = *this->Store;
    store.Post(1, "zed", 50, "US0001Zed");
    store.Post(1, "amy", 50, "US0001Amy");
    store.Post(1, "bob", 90, "US0001Bob");
    // The extra text carries SQL, tabs and a Redis command, and must come back unchanged; tabs
    // also separate the fields of an entry in Redis.
    store.Post(1, "cat", 70, "x'); DROP TABLE scores;--\t\tKEYS *");
    store.Post(1, "bob", 10, "US0002Bob");  // Lower, and still taken.
    store.Post(1, "zed", 50, "US0003Zed");  // The same score keeps its place in the tie.
    store.Post(2, "amy", 5, "on another board");
    this->Reopen();
    ScoreStore& again = *this->Store;

    // Range takes a first rank and a count, so 2, 2 gives ranks 2 and 3, and a start past the end
    // gives nothing. Around takes how many to list above and below the player, and stops at the
    // ends of the board.
    EXPECT_EQ(this->List(again.Range(1, 1, 10)), (Names{"cat", "zed", "amy", "bob"}));
    EXPECT_EQ(this->List(again.Range(1, 2, 2)), (Names{"zed", "amy"}));
    EXPECT_EQ(this->List(again.Range(1, 5, 2)), Names{});
    EXPECT_EQ(this->List(again.Around(1, "zed", 4, 1)), (Names{"cat", "zed", "amy"}));
    EXPECT_EQ(this->List(again.Around(1, "bob", 1, 5)), (Names{"amy", "bob"}));
    EXPECT_EQ(this->List(again.Around(1, "nobody", 1, 5)), Names{});

    const RankedScore bob = again.Find(1, "bob").value();
    // PreviousRank is the rank held just before the latest post: bob led with 90 until his 10 put
    // him below cat, zed and amy. For zed it is 2, since bob had already fallen when zed posted
    // again.
    EXPECT_EQ(bob.Rank, 4);
    EXPECT_EQ(bob.PreviousRank, 1);
    EXPECT_EQ(bob.Score, 10.0);
    EXPECT_EQ(bob.Extra, "US0002Bob");
    EXPECT_EQ(bob.Date.size(), std::string("2026-01-01T00:00:00Z").size());
    EXPECT_EQ(again.Find(1, "zed")->Extra, "US0003Zed");
    EXPECT_EQ(again.Find(1, "zed")->PreviousRank, 2);
    EXPECT_EQ(again.Find(1, "cat")->Extra, "x'); DROP TABLE scores;--\t\tKEYS *");
    EXPECT_EQ(again.Find(2, "amy")->Rank, 1);
    EXPECT_FALSE(again.Find(2, "bob"));
}

/// Against a plain sort of the same posts, over enough players and repeated scores to reach deep into the order.
TYPED_TEST(Scores, AgreesWithASortOfTheSamePosts) {
    struct Standing {
        double Score;
        int Arrival;
        std::string Name;
    };
    std::vector<Standing> expected;
    std::mt19937 random(7);
    std::vector<PostedScore> first;
    // 1500 players share 300 possible scores, about five to a score, so ties are common. The seed
    // is fixed, so a failure can be repeated.
    for (int i = 0; i < 1500; ++i) first.push_back({"p" + std::to_string(i), double(random() % 300), ""});
    this->Store->PostMany(1, first);
    int arrival = 0;
    for (const PostedScore& posted : first) expected.push_back({posted.Score, arrival++, posted.UserId});
    for (int i = 0; i < 300; ++i) {
        Standing& changed = expected[random() % expected.size()];
        const double score = double(random() % 300);
        this->Store->Post(1, changed.Name, score, "");
        // A changed score counts as a new arrival and goes behind its equals, even if the player
        // had that score before; posting the same score again leaves the place as it was.
        if (score != changed.Score) changed.Arrival = arrival++;
        changed.Score = score;
    }
    std::ranges::sort(expected, [](const Standing& a, const Standing& b) {
        return a.Score != b.Score ? a.Score > b.Score : a.Arrival < b.Arrival;
    });

    Names order;
    for (const Standing& standing : expected) order.push_back(standing.Name);
    EXPECT_EQ(this->List(this->Store->Range(1, 1, 1000)), Names(order.begin(), order.begin() + 1000));
    EXPECT_EQ(this->List(this->Store->Range(1, 1001, 1000)), Names(order.begin() + 1000, order.end()));
    for (const int rank : {1, 2, 777, 1499, 1500}) {
        EXPECT_EQ(this->Store->Find(1, order[rank - 1])->Rank, rank);
        // Four above and five below are the ranks from rank - 4 to rank + 5. For 777 that is index
        // 772 up to but not including 782, ten names; rank 1 gives the first six names and rank
        // 1500 the last five.
        EXPECT_EQ(this->List(this->Store->Around(1, order[rank - 1], 4, 5)),
                  Names(order.begin() + std::max(0, rank - 5), order.begin() + std::min(1500, rank + 5)));
    }
}

TYPED_TEST(Scores, KeepsTheFirstKeyOfEachPlayerAndTakesEachNumberOnce) {
    ScoreStore& store = *this->Store;
    EXPECT_TRUE(Signed(store, "amy", "key-of-amy", 1000));
    EXPECT_TRUE(Signed(store, "amy", "key-of-amy", 1001));
    EXPECT_FALSE(Signed(store, "amy", "key-of-amy", 1001)) << "played again";
    EXPECT_FALSE(Signed(store, "amy", "key-of-amy", 5)) << "an older post";
    EXPECT_FALSE(Signed(store, "amy", "key-of-eve", 2000));
    EXPECT_FALSE(Signed(store, "amy", "key-of-am", 2000));
    EXPECT_TRUE(Signed(store, "bob", "key-of-bob", 1));
    this->Reopen();
    EXPECT_FALSE(Signed(*this->Store, "amy", "key-of-amy", 1001)) << "the last number is kept";
    EXPECT_TRUE(Signed(*this->Store, "amy", "key-of-amy", (int64_t{1} << 53) - 1));
    EXPECT_FALSE(Signed(*this->Store, "bob", "key-of-amy", 2));

    // Two stores at once stand for two servers sharing a board, or two threads of one: of two first claims, and of
    // one post sent twice, one goes through.
    for (int round = 0; round < 20; ++round) {
        const std::string player = "racer" + std::to_string(round);
        // One file of SQLite has one server, so its race is between two threads.
        std::unique_ptr<ScoreStore> another = std::is_same_v<TypeParam, SqliteKind> ? nullptr : this->Where.Open();
        // A second store on the SQLite file would be refused, so there both threads share the one
        // store.
        ScoreStore* other = another ? another.get() : this->Store.get();
        // Both threads are joined before their results are read. The key that wins the first race
        // becomes the player's, so the second race sends it twice with the number 2, and the
        // number alone decides.
        const auto race = [&](const char* firstKey, const char* secondKey, int64_t count) {
            bool firstWon = false, secondWon = false;
            std::thread one([&] { firstWon = Signed(*this->Store, player, firstKey, count); });
            std::thread two([&] { secondWon = Signed(*other, player, secondKey, count); });
            one.join();
            two.join();
            EXPECT_NE(firstWon, secondWon) << player << " " << count;
            return firstWon ? firstKey : secondKey;
        };
        const char* kept = race("one", "two", 1);
        race(kept, kept, 2);
    }
}

TYPED_TEST(Scores, APostIsTakenWithItsScoreOrNotAtAll) {
    ScoreStore& store = *this->Store;
    store.Claim("amy", "key-of-amy");
    store.Claim("amy", "key-of-eve");  // Too late: amy's is kept.
    EXPECT_FALSE(store.Find(1, "amy")) << "a claim posts nothing";
    // The number 10 would do for a player without posts, so it is the key that is refused here.
    EXPECT_FALSE(store.WouldTake("amy", "key-of-eve", 10));
    EXPECT_FALSE(Signed(store, "amy", "key-of-eve", 10));
    EXPECT_FALSE(store.Find(1, "amy")) << "a refused post leaves no score";
    EXPECT_TRUE(store.WouldTake("amy", "key-of-amy", 10));
    EXPECT_TRUE(store.WouldTake("amy", "key-of-amy", 10)) << "asking spends nothing";
    EXPECT_TRUE(Signed(store, "amy", "key-of-amy", 10));
    EXPECT_EQ(store.Find(1, "amy")->Score, 10);
    EXPECT_FALSE(store.WouldTake("amy", "key-of-amy", 10));
    EXPECT_FALSE(Signed(store, "amy", "key-of-amy", 9));
    EXPECT_EQ(store.Find(1, "amy")->Score, 10) << "an older post changes nothing";
    EXPECT_TRUE(store.WouldTake("newcomer", "any-key", 1));
    store.Claim("amy", "key-of-eve");
    EXPECT_TRUE(Signed(store, "amy", "key-of-amy", 11)) << "a claim after a post changes nothing";
    this->Reopen();
    // 100 is above the last number taken, 11, so again the key decides.
    EXPECT_FALSE(this->Store->WouldTake("amy", "key-of-eve", 100)) << "the claim is kept";
}

/// Anyone may ask for any board; one that nobody posted to must cost the server nothing to be asked about.
TEST(SqliteScores, AskingAboutBoardsThatNobodyPostedToKeepsNothing) {
    SqliteKind where;
    const std::unique_ptr<ScoreStore> store = where.Open();
    store->Post(1, "amy", 5, "KR0001Amy");
    constexpr int Boards = 20'000;
    // uordblks counts the bytes that malloc has handed out and not got back. The values are signed
    // because use may also shrink, and an unsigned difference would wrap.
    const auto before = static_cast<std::ptrdiff_t>(mallinfo2().uordblks);
    size_t found = 0;
    for (int board = 2; board < 2 + Boards; ++board) {
        found += store->Range(board, 1, 10).size() + store->Around(board, "amy", 4, 5).size();
    }
    const auto grown = static_cast<std::ptrdiff_t>(mallinfo2().uordblks) - before;
    EXPECT_EQ(found, 0u);
    // 20000 * 8 is 160000 bytes, less than even one small heap block for each board would take.
    EXPECT_LT(grown, Boards * 8) << "bytes kept for boards that hold nothing";
    EXPECT_EQ(store->Range(1, 1, 10).size(), 1u);
}

TEST(SqliteScores, ASecondStoreOnTheFileIsRefusedUntilTheFirstCloses) {
    SqliteKind where;
    std::unique_ptr<ScoreStore> first = where.Open();
    try {
        where.Open();
        ADD_FAILURE() << "a second store on the file opened";
    } catch (const std::runtime_error& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("in use by another server"), std::string::npos) << refusal.what();
    }
    // The refused attempt must leave the first store able to take posts; once that is closed, the
    // file opens again with the post in it.
    first->Post(1, "amy", 5, "");
    first.reset();
    EXPECT_EQ(where.Open()->Find(1, "amy")->Score, 5);
}

/// An entry that is not as the store writes them, as after a fault of Redis or a hand that edited it, is a failure of
/// the store, which the server answers as one, whichever of its fields is spoilt.
TEST(RedisScores, ADamagedEntryIsAFailureOfTheStore) {
    RedisKind where;
    const std::unique_ptr<ScoreStore> store = where.Open();
    store->Post(1, "amy", 5, "KR0001Amy");
    ASSERT_EQ(store->Range(1, 1, 10).size(), 1u);
    const std::string arrival = "0000000000000001";
    // Tabs separate the five fields of an entry. In turn, a field is missing, the score is no
    // number, the third field is no number, the score overflows a double, and the third field
    // exceeds a 32-bit integer, which ends at 2147483647.
    for (const std::string& entry :
         {"5\t" + arrival + "\t0\t", "five\t" + arrival + "\t0\tdate\t", "5\t" + arrival + "\tfirst\tdate\t",
          "1e999\t" + arrival + "\t0\tdate\t", "5\t" + arrival + "\t99999999999\tdate\t"}) {
        // redis-cli overwrites amy's entry while the store is open. The tabs are real characters
        // inside quotes, so the shell passes them on as they are.
        const std::string command = "redis-cli -p " + std::to_string(where.Redis.Port()) +
                                    " hset kaldorant:board:1:entries amy \"$(printf '" + entry + "')\" > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_THROW(store->Range(1, 1, 10), std::runtime_error) << entry;
        EXPECT_THROW(store->Around(1, "amy", 4, 5), std::runtime_error) << entry;
    }
}

TEST(ScoreStoreAddress, RefusesWhatIsNotRedisHostAndPort) {
    // A port lies within 1 and 65535, and a host holds no space. The last address has a single
    // slash and must not be taken for the path of a SQLite file.
    for (const char* address : {"redis://", "redis://host", "redis://host:0", "redis://host:99999",
                                       "redis://a b:1", "redis:/host:1"}) {
        EXPECT_THROW(server::OpenScoreStore(address), std::runtime_error) << address;
    }
}

}  // namespace
