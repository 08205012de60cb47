#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/rooms/channel.h"

struct _ENetHost;
struct _ENetEvent;
struct _ENetPacket;

namespace rooms {

/// A UDP socket with reliable, ordered, enciphered connections on it. One thread at a time may use it.
class Endpoint {
public:
    struct Event {
        /// Disconnected also ends a connection that has been silent too long.
        enum class Kinds { Connected, Received, Disconnected } Kind;
        int Peer = 0;
        std::string Bytes;  ///< What was received, or for a connection the address that it comes from.
    };

    /// Both throw when the name cannot be resolved or the socket cannot be opened.
    /// Listening gives `count` endpoints on one port. The system deals the callers out among them.
    static std::vector<Endpoint> Listen(const std::string& host, int port, int count, int mostPeers,
                                        size_t largestMessage, std::shared_ptr<const ServerKeys> keys);
    /// The relay becomes peer 0; a Connected or Disconnected event tells how it went. With `known` set, a relay that
    /// shows another key is cut off before anything is sent to it. `from` is a local address to send from, when the
    /// system's choice will not do.
    static Endpoint Connect(const std::string& host, int port, std::optional<PublicKey> known = {},
                            const std::string& from = {});

    /// Sends what is queued and waits up to that long for something to happen.
    std::optional<Event> Poll(int milliseconds);
    /// What has already come, without touching the socket.
    std::optional<Event> TakePending();
    /// What is sent before the connection's cipher is agreed waits for it.
    void Send(int peer, std::string_view bytes);
    /// Ends a connection at once. No event follows.
    void Drop(int peer);
    /// Ends a connection once all that is queued has arrived. A Disconnected event follows.
    void Close(int peer);

    /// Of the relay, on a game's end: the key that it showed, and whether that was refused.
    std::optional<PublicKey> ServerKey() const;
    bool RefusedKey() const;

    int Port() const;
    /// For watching many endpoints at once: it is readable when a datagram has come.
    int Descriptor() const;

private:
    Endpoint(_ENetHost* host, std::shared_ptr<const ServerKeys> keys, std::optional<PublicKey> known);

    /// Nothing when the event belongs to the cipher alone.
    std::optional<Event> Translate(const _ENetEvent& event);
    /// A connection whose cipher has failed ends at once, and the owner is told.
    Event Cut(int peer);
    void Put(int peer, const std::vector<std::string>& packets);
    void Put(int peer, _ENetPacket* packet);
    std::optional<Event> EndSilence();

    std::unique_ptr<_ENetHost, void (*)(_ENetHost*)> Host;
    std::shared_ptr<const ServerKeys> Keys;  ///< The relay's; none on a game's end.
    std::optional<PublicKey> Known;
    std::vector<std::optional<Channel>> Channels;  ///< One for each peer.
    std::vector<uint32_t> ConnectedAt;             ///< Milliseconds of the library's clock, by peer.
    uint32_t LastSilenceCheck = 0;
};

}  // namespace rooms
