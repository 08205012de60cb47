#include "server/leaderboard/score_store.h"

#include <charconv>
#include <regex>
#include <stdexcept>

namespace server {

std::optional<RankedScore> ScoreStore::Find(int board, const std::string& userId) {
    const auto alone = Around(board, userId, 0, 0);
    if (alone.empty()) return std::nullopt;
    return alone.front();
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where) {
    if (!where.starts_with("redis:")) return OpenSqliteStore(where);
    static const std::regex Address(R"(redis://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:]+\]):([0-9]{1,5}))");
    std::smatch parts;
    int port = 0;
    if (std::regex_match(where, parts, Address)) {
        const std::string digits = parts[2];
        std::from_chars(digits.data(), digits.data() + digits.size(), port);
    }
    if (port < 1 || port > 65535) throw std::runtime_error("not an address of Redis: " + where + " (redis://HOST:PORT)");
    std::string host = parts[1];
    if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
    return OpenRedisStore(host, port);
}

}  // namespace server
