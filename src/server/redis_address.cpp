/*
 * Splits a Redis address with one whole-text pattern, leaving the port's range to a separate
 * check.
 */
#include "server/redis_address.h"

#include <charconv>
#include <regex>
#include <stdexcept>

namespace server {

RedisAddress ReadRedisAddress(const std::string& text) {
    static const std::regex Address(R"(redis://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:]+\]):([0-9]{1,5}))");
    std::smatch parts;
    int port = 0;
    if (std::regex_match(text, parts, Address)) {
        const std::string digits = parts[2];
        std::from_chars(digits.data(), digits.data() + digits.size(), port);
    }
    // Text that does not match leaves port at 0, so it fails here just as 99999 does.
    if (port < 1 || port > 65535) throw std::runtime_error("not an address of Redis: " + text + " (redis://HOST:PORT)");
    std::string host = parts[1];
    // "[::1]" becomes "::1".
    if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
    return {host, port};
}

}  // namespace server
