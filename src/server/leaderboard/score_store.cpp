#include "server/leaderboard/score_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace server {
namespace {

constexpr int BusyTimeoutMs = 2000;

// "arrival" orders equal scores. It is a counter because two posts can share an instant.
constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS scores (
        board INTEGER NOT NULL, user_id TEXT NOT NULL, score REAL NOT NULL, extra TEXT NOT NULL,
        previous_rank INTEGER NOT NULL, arrival INTEGER NOT NULL UNIQUE, posted TEXT NOT NULL,
        PRIMARY KEY (board, user_id));
    CREATE INDEX IF NOT EXISTS ranking ON scores (board, score DESC, arrival);
)";

constexpr const char* PostScore = R"(
    INSERT INTO scores VALUES (?, ?, ?, ?, ?, (SELECT COALESCE(MAX(arrival), 0) + 1 FROM scores),
                               strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
    ON CONFLICT (board, user_id) DO UPDATE SET
        arrival = IIF(score = excluded.score, arrival, excluded.arrival), score = excluded.score,
        extra = excluded.extra, previous_rank = excluded.previous_rank, posted = excluded.posted
)";

constexpr const char* CountDownToPlayer = R"(
    SELECT COUNT(*) FROM scores AS own JOIN scores AS other ON other.board = own.board
    WHERE own.board = ? AND own.user_id = ?
      AND (other.score > own.score OR (other.score = own.score AND other.arrival <= own.arrival))
)";

constexpr const char* SelectRange = R"(
    SELECT user_id, score, previous_rank, extra, posted FROM scores WHERE board = ?
    ORDER BY score DESC, arrival LIMIT ? OFFSET ?
)";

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

    /// True while there is another row.
    bool Step() {
        const int result = sqlite3_step(Handle);
        if (result != SQLITE_ROW && result != SQLITE_DONE) Fail();
        return result == SQLITE_ROW;
    }

    int Int(int column) { return sqlite3_column_int(Handle, column); }
    double Real(int column) { return sqlite3_column_double(Handle, column); }
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Handle, column));
        return {text, text + sqlite3_column_bytes(Handle, column)};
    }

private:
    void Bind(int index, int value) { sqlite3_bind_int(Handle, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(Handle, index, value); }
    void Bind(int index, const std::string& value) {
        sqlite3_bind_text(Handle, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    [[noreturn]] void Fail() const { throw std::runtime_error(sqlite3_errmsg(Database)); }

    sqlite3* Database;
    sqlite3_stmt* Handle = nullptr;
};

}  // namespace

ScoreStore::ScoreStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &Database) == SQLITE_OK &&
        sqlite3_busy_timeout(Database, BusyTimeoutMs) == SQLITE_OK &&
        sqlite3_exec(Database, Schema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return;
    }
    const std::string reason = sqlite3_errmsg(Database);
    sqlite3_close(Database);
    throw std::runtime_error("cannot open the leaderboard " + path + ": " + reason);
}

ScoreStore::~ScoreStore() {
    sqlite3_close(Database);
}

void ScoreStore::Post(int board, const std::string& userId, double score, const std::string& extra) {
    const std::lock_guard lock(Mutex);
    Statement(Database, PostScore, board, userId, score, extra, RankOf(board, userId)).Step();
}

std::optional<RankedScore> ScoreStore::Find(int board, const std::string& userId) {
    const auto alone = Around(board, userId, 0, 0);
    if (alone.empty()) return std::nullopt;
    return alone.front();
}

std::vector<RankedScore> ScoreStore::Range(int board, int firstRank, int count) {
    const std::lock_guard lock(Mutex);
    return ReadRange(board, firstRank, count);
}

std::vector<RankedScore> ScoreStore::Around(int board, const std::string& userId, int above, int below) {
    const std::lock_guard lock(Mutex);
    const int rank = RankOf(board, userId);
    if (rank == 0) return {};
    const int first = std::max(1, rank - above);
    return ReadRange(board, first, rank + below - first + 1);
}

int ScoreStore::RankOf(int board, const std::string& userId) {
    Statement count(Database, CountDownToPlayer, board, userId);
    count.Step();
    return count.Int(0);
}

std::vector<RankedScore> ScoreStore::ReadRange(int board, int firstRank, int count) {
    std::vector<RankedScore> scores;
    Statement rows(Database, SelectRange, board, count, firstRank - 1);
    for (int rank = firstRank; rows.Step(); ++rank) {
        scores.push_back({rows.Text(0), rows.Real(1), rank, rows.Int(2), rows.Text(3), rows.Text(4)});
    }
    return scores;
}

}  // namespace server
