#pragma once

#include <string>

namespace server {

struct RedisAddress {
    std::string Host;
    int Port = 0;
};

/// Reads "redis://HOST:PORT", the host a name or an address (IPv6 in brackets). Throws std::runtime_error for
/// anything else.
RedisAddress ReadRedisAddress(const std::string& text);

}  // namespace server
