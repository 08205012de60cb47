#pragma once

#include <sys/types.h>

#include <string>

namespace kdtool {

/// The room server's own program, started with a fresh leaderboard in a scratch folder and ended with this object.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return RoomPort; }
    /// False once it has ended, for whatever reason.
    bool IsRunning();
    /// What the server holds of the machine's memory now.
    double ResidentMegabytes() const;

private:
    std::string Folder;
    pid_t Process = 0;  ///< 0 once it has ended.
    int RoomPort = 0;
};

/// A loopback address of its own for the client with that number, so that the server's limit of connections from one
/// address does not count many test clients as one caller.
std::string LoopbackAddress(int number);

struct RelayLoad {
    double P99Ms;          ///< Of the time that a call takes from one player to the other.
    double ResidentMb;     ///< The server's memory while it carries the matches.
    double AfterCloseMb;   ///< And once they have all left.
};

/// Has a server on loopback carry that many matches, each at a real match's message rate.
RelayLoad MeasureRelayLoad(int matches);

}  // namespace kdtool
