#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kdtool {

/// Starts a program that dies with this process, however this one ends, so that nothing of a test outlives it.
/// `output` and `input`, when not -1, become its standard output and input.
pid_t StartChild(const std::string& program, std::vector<std::string> words, int output = -1, int input = -1);

/// Ends a child process that may be stopped, and waits for it. `process` is 0 afterwards.
void KillProcess(pid_t& process);

/// The real `kaldorant-server`, in a process of its own, so that it dies as a server does. It keeps its leaderboard and
/// key in `folder`, or in a scratch folder of its own that goes with it. Started again, it listens on the same port and
/// keeps the same leaderboard and key, but all rooms are gone.
class ServerProcess {
public:
    /// `options` are given to the server as they stand, such as those of a world of servers.
    explicit ServerProcess(std::string folder = {}, std::vector<std::string> options = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void Start();
    /// As a crash would: no chance to say goodbye to anyone.
    void Kill() { KillProcess(Process); }
    /// Sends it a signal, such as SIGSTOP, while it runs.
    void Signal(int signal) const;

    int Port() const { return OwnPort; }
    /// False once it has ended, for whatever reason.
    bool IsRunning();
    /// What the server holds of the machine's memory now.
    double ResidentMegabytes() const;
    /// Seconds of processor time that it has used so far, in its own code and in the system's for it.
    double ProcessorSeconds() const;

private:
    int ReadPort(int output);

    bool OwnFolder;  ///< Made for it, and removed with it.
    std::string Folder;
    std::vector<std::string> Options;
    pid_t Process = 0;  ///< 0 once it has ended.
    int OwnPort = 0;
};

}  // namespace kdtool
