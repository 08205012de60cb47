#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <mutex>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "server/leaderboard/score_store.h"

namespace server {
namespace {

constexpr int BusyTimeoutMs = 2000;

// "arrival" orders equal scores. It is a counter because two posts can share an instant.
constexpr const char* Schema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    CREATE TABLE IF NOT EXISTS scores (
        board INTEGER NOT NULL, user_id TEXT NOT NULL, score REAL NOT NULL, extra TEXT NOT NULL,
        previous_rank INTEGER NOT NULL, arrival INTEGER NOT NULL UNIQUE, posted TEXT NOT NULL,
        PRIMARY KEY (board, user_id));
    CREATE TABLE IF NOT EXISTS signers (user_id TEXT PRIMARY KEY, player_key TEXT NOT NULL, last_count INTEGER NOT NULL);
)";

constexpr const char* PostScore = R"(
    INSERT INTO scores VALUES (?, ?, ?, ?, ?, ?, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
    ON CONFLICT (board, user_id) DO UPDATE SET
        arrival = excluded.arrival, score = excluded.score, extra = excluded.extra,
        previous_rank = excluded.previous_rank, posted = excluded.posted
)";

constexpr const char* SelectAllKeys = "SELECT board, score, arrival FROM scores";
constexpr const char* SelectKey = "SELECT score, arrival FROM scores WHERE board = ? AND user_id = ?";
constexpr const char* SelectByArrival =
    "SELECT user_id, score, previous_rank, extra, posted FROM scores WHERE arrival = ?";
// Changes one row when the post is taken, none otherwise.
constexpr const char* TakeCount = R"(
    INSERT INTO signers VALUES (?1, ?2, ?3)
    ON CONFLICT (user_id) DO UPDATE SET last_count = excluded.last_count
    WHERE player_key = excluded.player_key AND last_count < excluded.last_count
)";
constexpr const char* SelectSigner = "SELECT player_key, last_count FROM signers WHERE user_id = ?";
constexpr const char* ClaimPlayer = "INSERT INTO signers VALUES (?, ?, 0) ON CONFLICT (user_id) DO NOTHING";

/// A prepared statement with its parameters bound in order.
class Statement {
public:
    template <class... Parameters>
    Statement(sqlite3* database, const char* sql, const Parameters&... parameters) : Database(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &Handle, nullptr) != SQLITE_OK) Fail();
        int index = 0;
        (Bind(++index, parameters), ...);
    }
    ~Statement() { sqlite3_finalize(Handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Runs the statement again with other parameters.
    template <class... Parameters>
    void Again(const Parameters&... parameters) {
        sqlite3_reset(Handle);
        int index = 0;
        (Bind(++index, parameters), ...);
    }

    /// True while there is another row.
    bool Step() {
        const int result = sqlite3_step(Handle);
        if (result != SQLITE_ROW && result != SQLITE_DONE) Fail();
        return result == SQLITE_ROW;
    }

    int Int(int column) { return sqlite3_column_int(Handle, column); }
    int64_t Int64(int column) { return sqlite3_column_int64(Handle, column); }
    double Real(int column) { return sqlite3_column_double(Handle, column); }
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Handle, column));
        return {text, text + sqlite3_column_bytes(Handle, column)};
    }

private:
    void Bind(int index, int value) { sqlite3_bind_int(Handle, index, value); }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(Handle, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(Handle, index, value); }
    void Bind(int index, const std::string& value) {
        sqlite3_bind_text(Handle, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    [[noreturn]] void Fail() const { throw std::runtime_error(sqlite3_errmsg(Database)); }

    sqlite3* Database;
    sqlite3_stmt* Handle = nullptr;
};

/// Where an entry stands: better scores first, then earlier arrivals.
struct Place {
    double Score;
    int64_t Arrival;

    bool operator<(const Place& other) const {
        return Score != other.Score ? Score > other.Score : Arrival < other.Arrival;
    }
};

/// A search tree that knows how many entries each branch holds, so that a rank costs a walk from the root.
using Standings = __gnu_pbds::tree<Place, __gnu_pbds::null_type, std::less<Place>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

/// The rows stay in the file; the order of each board is kept in memory, built when the file is opened.
class SqliteStore final : public ScoreStore {
public:
    explicit SqliteStore(const std::string& path) : Lock(LockAlone(path)) {
        if (sqlite3_open(path.c_str(), &Database) != SQLITE_OK ||
            sqlite3_busy_timeout(Database, BusyTimeoutMs) != SQLITE_OK ||
            sqlite3_exec(Database, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string reason = sqlite3_errmsg(Database);
            sqlite3_close(Database);
            if (Lock >= 0) close(Lock);
            throw std::runtime_error("cannot open the leaderboard " + path + ": " + reason);
        }
        ReadOrder();
    }

    ~SqliteStore() override {
        sqlite3_close(Database);
        if (Lock >= 0) close(Lock);  // After SQLite's own descriptor, whose locks a close of this one would drop.
    }

    void Post(int board, const std::string& userId, double score, const std::string& extra) override {
        PostMany(board, {{userId, score, extra}});
    }

    void PostMany(int board, const std::vector<PostedScore>& scores) override {
        const std::lock_guard lock(Mutex);
        try {
            Transaction transaction(Database);
            for (const PostedScore& posted : scores) Write(board, posted.UserId, posted.Score, posted.Extra);
            transaction.Commit();
        } catch (const std::runtime_error&) {
            ReadOrder();  // The file has rolled back what the order in memory already took.
            throw;
        }
    }

    std::vector<RankedScore> Range(int board, int firstRank, int count) override {
        const std::lock_guard lock(Mutex);
        return ReadRange(board, firstRank, count);
    }

    std::vector<RankedScore> Around(int board, const std::string& userId, int above, int below) override {
        const std::lock_guard lock(Mutex);
        const int rank = RankOf(board, userId);
        if (rank == 0) return {};
        const int first = std::max(1, rank - above);
        return ReadRange(board, first, rank + below - first + 1);
    }

    bool PostSigned(int board, const std::string& userId, const std::string& playerKey, int64_t count, double score,
                    const std::string& extra) override {
        const std::lock_guard lock(Mutex);
        try {
            Transaction transaction(Database);
            Statement(Database, TakeCount, userId, playerKey, count).Step();
            if (sqlite3_changes(Database) != 1) return false;  // Rolled back, with nothing written.
            Write(board, userId, score, extra);
            transaction.Commit();
            return true;
        } catch (const std::runtime_error&) {
            ReadOrder();
            throw;
        }
    }

    bool WouldTake(const std::string& userId, const std::string& playerKey, int64_t count) override {
        const std::lock_guard lock(Mutex);
        Statement signer(Database, SelectSigner, userId);
        return !signer.Step() || (signer.Text(0) == playerKey && signer.Int64(1) < count);
    }

    bool Claim(const std::string& userId, const std::string& playerKey) override {
        const std::lock_guard lock(Mutex);
        Statement(Database, ClaimPlayer, userId, playerKey).Step();
        return sqlite3_changes(Database) > 0;
    }

private:
    /// A second server on the file would keep an order in memory that the first one's posts never reach, so the file
    /// is held, for as long as the store lives, by one process at a time. The descriptor, or -1 for a store in memory.
    static int LockAlone(const std::string& path) {
        if (path.empty() || path == ":memory:" || path.starts_with("file:")) return -1;
        const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0) throw std::runtime_error("cannot open the leaderboard " + path + ": " + std::strerror(errno));
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            close(file);
            throw std::runtime_error("the leaderboard " + path +
                                     " is in use by another server: one server at a time may use a file of SQLite "
                                     "(servers that share one board keep it in Redis, with --leaderboard)");
        }
        return file;
    }

    /// Rolls back unless committed, so that the file and the order in memory never part.
    class Transaction {
    public:
        explicit Transaction(sqlite3* database) : Database(database) {
            if (sqlite3_exec(Database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                throw std::runtime_error(sqlite3_errmsg(Database));
            }
        }
        ~Transaction() {
            if (!Done) sqlite3_exec(Database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void Commit() {
            if (sqlite3_exec(Database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                throw std::runtime_error(sqlite3_errmsg(Database));
            }
            Done = true;
        }

    private:
        sqlite3* Database;
        bool Done = false;
    };

    void ReadOrder() {
        Boards.clear();
        Statement keys(Database, SelectAllKeys);
        while (keys.Step()) {
            Boards[keys.Int(0)].insert({keys.Real(1), keys.Int64(2)});
            LastArrival = std::max(LastArrival, keys.Int64(2));
        }
    }

    void Write(int board, const std::string& userId, double score, const std::string& extra) {
        Standings& standings = Boards[board];
        const std::optional<Place> old = PlaceOf(board, userId);
        const int previousRank = old ? static_cast<int>(standings.order_of_key(*old)) + 1 : 0;
        // An equal score keeps its arrival, so that posting it again does not lose a tie.
        const Place now{score, old && old->Score == score ? old->Arrival : LastArrival + 1};
        Statement(Database, PostScore, board, userId, score, extra, previousRank, now.Arrival).Step();
        if (old) standings.erase(*old);
        standings.insert(now);
        LastArrival = std::max(LastArrival, now.Arrival);
    }

    std::optional<Place> PlaceOf(int board, const std::string& userId) {
        Statement key(Database, SelectKey, board, userId);
        if (!key.Step()) return std::nullopt;
        return Place{key.Real(0), key.Int64(1)};
    }

    int RankOf(int board, const std::string& userId) {
        const std::optional<Place> place = PlaceOf(board, userId);
        return place ? static_cast<int>(Boards[board].order_of_key(*place)) + 1 : 0;
    }

    std::vector<RankedScore> ReadRange(int board, int firstRank, int count) {
        std::vector<RankedScore> scores;
        // Only a post makes a board: anyone may ask about any of them.
        const auto found = Boards.find(board);
        if (found == Boards.end()) return scores;
        const Standings& standings = found->second;
        if (firstRank < 1 || static_cast<size_t>(firstRank) > standings.size()) return scores;
        auto place = standings.find_by_order(firstRank - 1);
        Statement row(Database, SelectByArrival, place->Arrival);
        for (int rank = firstRank; rank < firstRank + count && place != standings.end(); ++rank, ++place) {
            row.Again(place->Arrival);
            if (!row.Step()) throw std::runtime_error("the order of the board has lost a row");
            scores.push_back({row.Text(0), row.Real(1), rank, row.Int(2), row.Text(3), row.Text(4)});
        }
        return scores;
    }

    int Lock;
    sqlite3* Database = nullptr;
    std::mutex Mutex;
    std::unordered_map<int, Standings> Boards;
    int64_t LastArrival = 0;
};

}  // namespace

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace server
