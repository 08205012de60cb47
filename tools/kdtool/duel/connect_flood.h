#pragma once

#include <chrono>
#include <thread>

namespace kdtool {

/// Sends forged connection requests at a port on loopback, steadily and from many addresses, for as long as it lives.
/// Each is a whole, well-formed request from a caller that never answers.
class ConnectFlood {
public:
    ConnectFlood(int port, int bytesPerSecond);

private:
    std::jthread Worker;
};

/// How many of `tries` clients, each calling the server at `port` afresh, are in a room of their own within `limit`.
int JoinsWithin(int port, int tries, std::chrono::milliseconds limit);

}  // namespace kdtool
