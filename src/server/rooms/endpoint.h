#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _ENetHost;

namespace rooms {

/// How long a connection may take over each step, and how many one endpoint holds. They are tuned together.
namespace limits {
/// A connection that has heard nothing from the other end for this long is over.
inline constexpr int SilenceMs = 5000;
/// A caller that has not confirmed its connection within this time is given up. A real one takes a round trip.
inline constexpr int HandshakeMs = 2000;
/// A client that has been connected this long without a word from it is dropped; its first word is its hello.
inline constexpr int HelloMs = 3000;
/// Connections still being set up, kept apart from the established ones so that callers who never finish (as a
/// forged connection request never does) cannot take a player's place. When they are all in use the oldest goes.
inline constexpr int Opening = 128;
/// Connections, set up or being set up, that one address may hold on one endpoint.
inline constexpr int PerAddress = 4;
}  // namespace limits

/// A UDP socket with reliable, ordered connections on it. One thread at a time may use it.
class Endpoint {
public:
    struct Event {
        enum class Kinds { Connected, Received, Disconnected } Kind;
        int Peer = 0;
        std::string Bytes;
    };

    /// Both throw when the name cannot be resolved or the socket cannot be opened.
    /// Listening gives `count` endpoints on one port. The system deals the callers out among them. Each holds up to
    /// `mostPeers` established connections, numbered below `PeerCount()`.
    static std::vector<Endpoint> Listen(const std::string& host, int port, int count, int mostPeers,
                                        size_t largestMessage);
    /// The relay becomes peer 0; a Connected or Disconnected event tells how it went. `from` is the local address to
    /// call from, any when empty.
    static Endpoint Connect(const std::string& host, int port, const std::string& from = {});

    Endpoint(Endpoint&&) noexcept;
    Endpoint& operator=(Endpoint&&) noexcept;
    ~Endpoint();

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
    int PeerCount() const;
    /// For watching many endpoints at once: it is readable when a datagram has come.
    int Descriptor() const;

private:
    class Door;

    Endpoint(_ENetHost* host, int mostPeers);

    std::unique_ptr<_ENetHost, void (*)(_ENetHost*)> Host;
    std::unique_ptr<Door> Admission;  ///< Only on a listening endpoint.
};

}  // namespace rooms
