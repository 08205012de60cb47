/*
 * Looks up one player through the store's own Around, and picks the storage by prefix.
 */
#include "server/leaderboard/score_store.h"

#include "server/redis_address.h"

namespace server {

std::optional<RankedScore> ScoreStore::Find(int board, const std::string& userId) {
    // With no neighbours asked for, at most the player's own entry comes back.
    const auto alone = Around(board, userId, 0, 0);
    if (alone.empty()) return std::nullopt;
    return alone.front();
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where) {
    if (!where.starts_with("redis:")) return OpenSqliteStore(where);
    const RedisAddress address = ReadRedisAddress(where);
    return OpenRedisStore(address.Host, address.Port);
}

}  // namespace server
