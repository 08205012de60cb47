#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace server {

struct RankedScore {
    std::string UserId;
    double Score = 0;
    int Rank = 0;          ///< From 1.
    int PreviousRank = 0;  ///< Before the player's latest post; 0 for a first post.
    std::string Extra;
    std::string Date;  ///< Of the latest post, ISO 8601.
};

/// Boards of scores in one SQLite file: highest first, a tie going to whoever reached the score earlier.
/// Safe to use from several threads. Every operation throws std::runtime_error when the database fails.
class ScoreStore {
public:
    /// Opens or creates the file; ":memory:" keeps nothing.
    explicit ScoreStore(const std::string& path);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    /// Replaces the player's score, also by a lower one.
    void Post(int board, const std::string& userId, double score, const std::string& extra);

    std::optional<RankedScore> Find(int board, const std::string& userId);
    std::vector<RankedScore> Range(int board, int firstRank, int count);
    /// The player with up to `above` better and `below` worse entries; empty for an unknown player.
    std::vector<RankedScore> Around(int board, const std::string& userId, int above, int below);

private:
    int RankOf(int board, const std::string& userId);
    std::vector<RankedScore> ReadRange(int board, int firstRank, int count);

    sqlite3* Database = nullptr;
    std::mutex Mutex;
};

}  // namespace server
