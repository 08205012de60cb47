#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct RankedScore {
    std::string UserId;
    double Score = 0;
    int Rank = 0;          ///< From 1.
    int PreviousRank = 0;  ///< Before the player's latest post; 0 for a first post.
    std::string Extra;
    std::string Date;  ///< Of the latest post, ISO 8601.
};

/// A first post for a player, as a bulk load gives it.
struct PostedScore {
    std::string UserId;
    double Score = 0;
    std::string Extra;
};

/// Boards of scores, highest first, a tie going to whoever reached the score earlier. A player's rank is found without
/// counting the players above him. Safe to use from several threads. Every operation throws std::runtime_error when
/// the storage fails.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    /// Replaces the player's score, also by a lower one.
    virtual void Post(int board, const std::string& userId, double score, const std::string& extra) = 0;
    /// Posts for many players at once, each as Post would.
    virtual void PostMany(int board, const std::vector<PostedScore>& scores) = 0;

    std::optional<RankedScore> Find(int board, const std::string& userId);
    virtual std::vector<RankedScore> Range(int board, int firstRank, int count) = 0;
    /// The player with up to `above` better and `below` worse entries; empty for an unknown player.
    virtual std::vector<RankedScore> Around(int board, const std::string& userId, int above, int below) = 0;

    /// True when `digest` is the one kept for the player, or when none was kept: then it is kept from now on. Two
    /// first claims at once keep one of them, and the other is refused.
    virtual bool ClaimOrCheckProof(const std::string& userId, const std::string& digest) = 0;
};

/// A file of SQLite, created when missing; ":memory:" keeps nothing. One process at a time may serve it.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path);
/// Redis sorted sets, which many servers can share.
std::unique_ptr<ScoreStore> OpenRedisStore(const std::string& host, int port);
/// "redis://HOST:PORT" for Redis, anything else for a file of SQLite. Throws std::runtime_error when it cannot.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where);

}  // namespace server
