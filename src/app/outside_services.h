#pragma once

#include <memory>

#include "app/options.h"

namespace server {
class LeaderboardServer;
}

/// Sets the build's settings and the stand-ins up for one run, and serves the leaderboard when no server is named.
class OutsideServices {
public:
    /// The world must exist, and its profile be open.
    void Start(const AppOptions& options);

    OutsideServices();
    ~OutsideServices();

private:
    std::string FindLeaderboard(const AppOptions& options);

    std::unique_ptr<server::LeaderboardServer> Leaderboard;
};
