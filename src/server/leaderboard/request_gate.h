#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace server {

/// Stands between the network and an HTTP server that gives each connection a thread. One thread of its own waits
/// for the whole of every request, each within one deadline, and only then hands it on over loopback; the answer
/// comes back the same way. So a client that sends slowly or not at all holds no worker of the server behind.
class RequestGate {
public:
    struct Options {
        std::string Host;
        int Port = 0;  ///< 0 takes a free one.
        int InnerPort = 0;  ///< Of the server behind, on 127.0.0.1.
        std::chrono::milliseconds Deadline{2000};  ///< From the connection to the last byte of the request.
        size_t MaxRequestBytes = 16 * 1024;  ///< More is handed on as it stands, for the server behind to refuse.
        int MaxWaiting = 512;  ///< Connections whose request is coming in or being answered; more wait to be taken.
        int MaxWaitingPerAddress = 32;
    };

    /// Throws std::runtime_error when the port is not to be had.
    explicit RequestGate(const Options& options);
    ~RequestGate();

    int Port() const;
    /// The client's address behind a connection that the gate opened to the server behind, by its local port; nothing
    /// for a connection that did not come through the gate.
    std::optional<std::string> ClientBehind(int innerConnectionPort) const;

private:
    struct Loop;
    std::unique_ptr<Loop> Running;
};

}  // namespace server
