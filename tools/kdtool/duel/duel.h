#pragma once

#include <atomic>
#include <string>

#include "kdtool/session.h"

// A duel is one script that two game processes run at once, against one server. docs/online.md tells how it is written.
namespace kdtool {

/// What the processes of a duel share, through a file in its folder.
struct DuelBoard {
    enum class Status { Running, Crashed, Frozen, Finished };
    /// What a game asks the referee to do to its process, from outside, as a player or the system would.
    enum class Order { None, Kill, Freeze };
    enum class ServerOrder { None, Kill, Start, Freeze };

    struct Side {
        std::atomic<Status> State;
        std::atomic<int> Frame;
        std::atomic<int> Life;  ///< 1, and one more after each crash.
        std::atomic<Order> Asked;
        std::atomic<int> Milliseconds;  ///< How long the freeze lasts, or the wait before the restart.
    };

    /// Makes the file if need be.
    static DuelBoard& Open(const std::string& folder);

    Side Sides[2];
    std::atomic<bool> NetworkSpoiled;
    /// Back to None once the referee has done it.
    std::atomic<ServerOrder> ServerAsked;
    std::atomic<int> ServerMilliseconds;  ///< How long the server's freeze lasts.
    std::atomic<bool> FreezeWithCallers;  ///< Callers are half-way through their calls when it begins.
    std::atomic<int> FloodBytesPerSecond;  ///< Of forged connection requests at the server; 0 for none.
    std::atomic<bool> FloodFromPlayers;    ///< They bear the games' own address.
};

/// Runs the script as one of the two games. `side` is 0 or 1.
void PlayDuelSide(SessionOptions options, const std::string& folder, int side, const std::string& script,
                  const std::string& pictureFolder);

}  // namespace kdtool
