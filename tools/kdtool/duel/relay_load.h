#pragma once

#include <string>

#include "kdtool/duel/server_process.h"

namespace kdtool {

/// A loopback address of its own for the client with that number, so that the server's limit of connections from one
/// address does not count many test clients as one caller.
std::string LoopbackAddress(int number);

struct RelayLoad {
    double P99Ms;          ///< Of the time that a call takes from one player to the other.
    double ResidentMb;     ///< The server's memory while it carries the matches.
    double AfterCloseMb;   ///< And once they have all left.
    /// Datagrams that came to the clients, and that they sent, for each message that the relay handed on to them.
    double ServerDatagramsPerMessage;
    double ClientDatagramsPerMessage;
};

/// Has a server on loopback carry that many matches, each at a real match's message rate.
RelayLoad MeasureRelayLoad(int matches);

/// Has servers of one world, sharing a Redis of their own, carry that many matches each. One player of a match asks
/// another server for its room, which sends him on; the figures of memory are of the first server.
RelayLoad MeasureWorldLoad(int servers, int matchesEach);

}  // namespace kdtool
