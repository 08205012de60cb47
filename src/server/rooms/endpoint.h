#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _ENetHost;

namespace rooms {

/// A UDP socket with reliable, ordered connections on it. One thread at a time may use it.
class Endpoint {
public:
    struct Event {
        enum class Kinds { Connected, Received, Disconnected } Kind;
        int Peer = 0;
        std::string Bytes;  ///< What was received, or for a connection the address that it comes from.
    };

    /// Both throw when the name cannot be resolved or the socket cannot be opened.
    /// Listening gives `count` endpoints on one port. The system deals the callers out among them.
    static std::vector<Endpoint> Listen(const std::string& host, int port, int count, int mostPeers,
                                        size_t largestMessage);
    /// The relay becomes peer 0; a Connected or Disconnected event tells how it went. `from` is a local address to
    /// send from, when the system's choice will not do.
    static Endpoint Connect(const std::string& host, int port, const std::string& from = {});

    /// Sends what is queued and waits up to that long for something to happen.
    std::optional<Event> Poll(int milliseconds);
    /// What has already come, without touching the socket.
    std::optional<Event> TakePending();
    void Send(int peer, std::string_view bytes);
    /// Ends a connection at once. No event follows.
    void Drop(int peer);
    /// Ends a connection once all that is queued has arrived. A Disconnected event follows.
    void Close(int peer);

    int Port() const;
    /// For watching many endpoints at once: it is readable when a datagram has come.
    int Descriptor() const;

private:
    explicit Endpoint(_ENetHost* host);

    std::unique_ptr<_ENetHost, void (*)(_ENetHost*)> Host;
};

}  // namespace rooms
