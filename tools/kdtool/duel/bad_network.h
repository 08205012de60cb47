#pragma once

#include <atomic>
#include <thread>

namespace kdtool {

/// Passes UDP packets between its own port and another on loopback. While `spoiled` is set it delays and loses some.
class BadNetwork {
public:
    BadNetwork(int serverPort, const std::atomic<bool>& spoiled);

    int Port() const { return OwnPort; }

private:
    int OwnPort = 0;
    std::jthread Worker;
};

}  // namespace kdtool
