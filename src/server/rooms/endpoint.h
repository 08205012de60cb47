#pragma once

#include <memory>
#include <optional>
#include <string>

struct _ENetHost;

namespace rooms {

/// A UDP socket with reliable, ordered connections on it. One thread at a time may use it.
class Endpoint {
public:
    struct Event {
        enum class Kinds { Connected, Received, Disconnected } Kind;
        int Peer = 0;
        std::string Bytes;
    };

    /// Both throw when the name cannot be resolved or the socket cannot be opened.
    static Endpoint Listen(const std::string& host, int port, int mostPeers, size_t largestMessage);
    /// The relay becomes peer 0; a Connected or Disconnected event tells how it went.
    static Endpoint Connect(const std::string& host, int port);

    /// Sends what is queued and waits up to that long for something to happen.
    std::optional<Event> Poll(int milliseconds);
    void Send(int peer, std::string_view bytes);
    /// Ends a connection at once. No event follows.
    void Drop(int peer);
    /// Ends a connection once all that is queued has arrived. A Disconnected event follows.
    void Close(int peer);

    int Port() const;

private:
    explicit Endpoint(_ENetHost* host);

    std::unique_ptr<_ENetHost, void (*)(_ENetHost*)> Host;
};

}  // namespace rooms
