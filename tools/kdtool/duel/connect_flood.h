#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace kdtool {

/// Sends forged connection requests at a port on loopback, steadily, for as long as it lives. Each is a whole,
/// well-formed request from a caller that never answers.
class ConnectFlood {
public:
    /// Whose address the requests bear: a million others', or that of the games on this machine (127.0.0.1), from
    /// ports of their own.
    enum class Forged { Others, Players };

    ConnectFlood(int port, int bytesPerSecond, Forged from = Forged::Others);

    /// A request as the flood sends it, with no cookie or a made-up one.
    static std::string Request(uint32_t seed, uint32_t cookie = 0);

private:
    std::jthread Worker;
};

/// How many of `tries` clients, each calling the server at `port` afresh, are in a room of their own within `limit`.
/// With `Players`, they call from the address that such a flood bears.
int JoinsWithin(int port, int tries, std::chrono::milliseconds limit,
                ConnectFlood::Forged from = ConnectFlood::Forged::Others);

}  // namespace kdtool
