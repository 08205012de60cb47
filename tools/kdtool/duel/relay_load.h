#pragma once

#include <functional>
#include <string>

#include "kdtool/duel/server_process.h"

namespace kdtool {

/// A loopback address of its own for the client with that number, so that the server's limit of connections from one
/// address does not count many test clients as one caller.
std::string LoopbackAddress(int number);

struct RelayLoad {
    double P99Ms;          ///< Of the time that a call takes from one player to the other, over every call sent.
    double ResidentMb;     ///< The server's memory while it carries the matches.
    double AfterCloseMb;   ///< And once they have all left.
    int Dropped;           ///< Clients that the relay lost, or never put in their rooms.
    int Refused;           ///< Clients that it turned away.
    /// Datagrams that came to the clients, and that they sent, for each message that the relay handed on to them.
    double ServerDatagramsPerMessage;
    double ClientDatagramsPerMessage;
    /// Of the datagrams that came to the clients for each message, those that carried acknowledgements alone.
    double ServerAcknowledgementsAlonePerMessage = 0;
    /// Messages that the clients sent again, for want of an acknowledgement in time.
    int ClientResends = 0;
    /// Cores that the clients, all in this process, and the servers took while the matches were measured.
    double LoadCores = 0;
    double ServerCores = 0;
    /// Processor time that the clients and the servers took for each message that the relay handed on, in
    /// microseconds: unlike the cores, it moves little with how busy the machine is.
    double LoadMicrosecondsPerMessage = 0;
    double ServerMicrosecondsPerMessage = 0;
    double MeasuredFor = 0;  ///< Seconds.
    /// Of new games that called while the matches were measured, and the server was full.
    int RefusedCalls = 0;
    int LetInCalls = 0;
    /// Places that clients meant to fill the server could not take in time, so that it was not full while measured.
    int PlacesLeft = 0;
};

/// Has a server on loopback carry that many matches, each at a real match's message rate. With a rate of refusals,
/// clients that sit in rooms take the places left, and new games call at that rate while the matches are measured.
RelayLoad MeasureRelayLoad(int matches, double refusalsPerSecond = 0);

/// Has servers of one world, sharing a Redis of their own, carry that many matches each. One player of a match asks
/// another server for its room, which sends him on; the figures of memory are of the first server.
RelayLoad MeasureWorldLoad(int servers, int matchesEach);

/// Plays that many matches on the server at `port`, each in a friend room joined by its code, all from the address
/// `from`, or each client from one of its own when it is empty. `whileIn` runs while they are still in their rooms.
/// `serverSeconds`, when given, tells the processor time that the server has used so far; `beforeMeasure` runs once
/// the matches are under way, before they are measured, with what keeps their lines alive meanwhile.
RelayLoad DriveMatches(int port, int matches, const std::string& from,
                       const std::function<void(RelayLoad&)>& whileIn = {},
                       const std::function<double()>& serverSeconds = {},
                       const std::function<void(const std::function<void()>&)>& beforeMeasure = {});

}  // namespace kdtool
