#pragma once

#include <atomic>
#include <string>

#include "kdtool/session.h"

// A duel is one script that two game processes run at once, against one server. docs/online.md tells how it is written.
namespace kdtool {

/// What the processes of a duel share, through a file in its folder.
struct DuelBoard {
    enum class Status { Running, Crashed, Finished };

    struct Side {
        std::atomic<Status> State;
        std::atomic<int> Frame;
        std::atomic<int> Life;  ///< 1, and one more after each crash.
    };

    /// Makes the file if need be.
    static DuelBoard& Open(const std::string& folder);

    Side Sides[2];
    std::atomic<bool> NetworkSpoiled;
    std::atomic<bool> ServerStopped;
    std::atomic<int> FloodBytesPerSecond;  ///< Of forged connection requests at the server; 0 for none.
};

/// Runs the script as one of the two games. `side` is 0 or 1.
void PlayDuelSide(SessionOptions options, const std::string& folder, int side, const std::string& script,
                  const std::string& pictureFolder);

}  // namespace kdtool
