#pragma once

#include <cstdint>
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

    /// A signed post, whole or not at all: the key and number, then the score. Taken when `playerKey` is the key kept
    /// for the player, or none is kept (it is kept from now on), and `count` is above the last one taken for him;
    /// `count` is then the last, and the score is on the board. Of two first claims at once one is kept and the other
    /// refused, and a number is taken once only. A failure leaves neither the number spent nor the score posted.
    virtual bool PostSigned(int board, const std::string& userId, const std::string& playerKey, int64_t count,
                            double score, const std::string& extra) = 0;
    /// Whether PostSigned would take that key and number now. Changes nothing.
    virtual bool WouldTake(const std::string& userId, const std::string& playerKey, int64_t count) = 0;
    /// Keeps `playerKey` for the player, unless one is kept already, with no post taken yet: from now on only posts
    /// signed with that key are his. True when it is kept now, and was not before.
    virtual bool Claim(const std::string& userId, const std::string& playerKey) = 0;
    /// What is wrong with the storage for a board that must last, such as a Redis that keeps nothing across a
    /// restart; empty when nothing is.
    virtual std::string Frailty() { return {}; }
};

/// A file of SQLite, created when missing; ":memory:" keeps nothing. One process at a time may serve it.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path);
/// Redis sorted sets, which many servers can share.
std::unique_ptr<ScoreStore> OpenRedisStore(const std::string& host, int port);
/// "redis://HOST:PORT" for Redis, anything else for a file of SQLite. Throws std::runtime_error when it cannot.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where);

}  // namespace server
