#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// Stands between the network and an HTTP server that has no socket of its own. One thread of its own waits for the
/// whole of every request, each within one deadline, and only then hands it to a worker, which answers it from memory;
/// the same thread then writes the answers back as fast as each client takes them. So a client that sends slowly, or
/// reads slowly, or not at all, holds no worker, and nothing reaches the server that did not come through here.
class RequestGate {
public:
    /// The answer to one whole request, as bytes, for the client at that address.
    using Answerer = std::function<std::string(const std::string& request, const std::string& client)>;

    struct Options {
        std::string Host;
        int Port = 0;  ///< 0 takes a free one.
        Answerer Answer;  ///< Called on the gate's workers, several at once.
        std::chrono::milliseconds Deadline{2000};  ///< From the connection to the last byte of the request.
        size_t MaxRequestBytes = 16 * 1024;  ///< For the requests that come at once on a connection; more gets 413.
        /// Connections whose request is coming in, being answered or being sent. When they are all taken, a newcomer
        /// takes the place of the oldest connection still sending its request from the address that holds most.
        int MaxWaiting = 512;
        int MaxWaitingPerAddress = 32;
    };

    /// What the bytes of a connection so far hold: the whole requests, in order, and what to answer in place of the
    /// next one when it cannot be read. Nothing of either while the first is still coming.
    struct Reading {
        std::vector<std::string> Requests;
        std::string_view Refusal;
        size_t Used = 0;  ///< The bytes of the whole requests; what follows begins the next one.
        bool GoesOn = false;  ///< The last one lets the connection go on to another request.
    };
    /// How the gate reads a connection's bytes, with at most `maxBytes` of requests on it.
    static Reading ReadRequests(const std::string& bytes, size_t maxBytes);

    /// Throws std::runtime_error when the port is not to be had.
    explicit RequestGate(Options options);
    ~RequestGate();

    int Port() const;

private:
    struct Loop;
    std::unique_ptr<Loop> Running;
};

}  // namespace server
