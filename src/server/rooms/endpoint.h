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
struct _ENetPeer;
union _ENetProtocol;

namespace rooms {

/// How long a connection may take over each step, and how many one endpoint holds. They are tuned together.
namespace limits {
// A crashed or stalled peer says nothing, like a cut line: silence is all there is to go by. Both ends ping while they
// have nothing else to say, so a working line, even a poor one, is never silent for long.
inline constexpr int PingMs = 250;
/// A connection that has heard nothing from the other end for this long is told of as away, so that the other player
/// knows soon; it goes on as before once the other end is heard again.
inline constexpr int AwayMs = 2000;
/// A connection that has heard nothing from the other end for this long is over. A game that stalls for a few seconds,
/// or a relay that is late on a busy machine, keeps its connection; the rest of the ten seconds that an opponent is
/// waited for is left to his coming back.
inline constexpr int SilenceMs = 6000;
inline constexpr int SilenceCheckMs = 50;
/// The library's own limit on a message that is never acknowledged. Beyond the silence, it only ends a connection
/// whose peer answers but never takes a message, and it must outlast both the silence and the resends on a lossy line.
inline constexpr int AcknowledgeMs = 10000;
/// What acknowledges the messages that have come stays back for up to this long, or until a message to their sender is
/// queued, so that it mostly leaves with one rather than in a datagram of its own: alone, the acknowledgements were
/// nearly half of what the relay sent. The other end counts the wait into the round trip, and sends a message again
/// only after the round trip and four times its jitter, which is never less than twice this.
inline constexpr int AcknowledgeDelayMs = 20;
/// A caller that has not confirmed its connection within this time is given up. A real one takes a round trip.
inline constexpr int HandshakeMs = 2000;
/// A client that has been connected this long without a word from it is dropped; its first word is its hello.
inline constexpr int HelloMs = 3000;
/// What an endpoint's owner may take between two polls, beyond the wait that it asked for, and not be late. The
/// relay's turns take a few milliseconds; a game's frame, on a slow phone, a good deal more.
inline constexpr int UsualTurnMs = 100;
/// Connections still being set up, kept apart from the established ones so that callers who never finish (as a
/// forged connection request never does) cannot take a player's place. When they are all in use the oldest goes.
inline constexpr int Opening = 128;
/// Connections, set up or being set up, that one address may hold on one endpoint. The system deals one address's
/// callers out among the endpoints by their ports, so a hundred games behind one address, in fifty matches, fit.
inline constexpr int PerAddress = 32;
}  // namespace limits

/// A UDP socket with reliable, ordered, enciphered connections on it. One thread at a time may use it.
class Endpoint {
public:
    struct Event {
        /// Disconnected also ends a connection that has been silent too long. On a listening endpoint, Away tells of
        /// a connection that has been silent for a while, and Back of one heard again after it.
        enum class Kinds { Connected, Received, Disconnected, Away, Back } Kind;
        int Peer = 0;
        std::string Bytes;  ///< What was received, or for a connection the address that it comes from.
    };

    /// Both throw when the name cannot be resolved or the socket cannot be opened.
    /// Listening gives `count` endpoints on one port. The system deals the callers out among them, not quite evenly,
    /// so they share `places` established connections between them, each up to twice its even share; a caller who
    /// comes when all are taken is refused. Connections are numbered below `PeerCount()`.
    static std::vector<Endpoint> Listen(const std::string& host, int port, int count, int places,
                                        size_t largestMessage, std::shared_ptr<const ServerKeys> keys);
    /// The relay becomes peer 0; a Connected or Disconnected event tells how it went. With `known` set, a relay that
    /// shows another key is cut off before anything is sent to it. `from` is a local address to send from, when the
    /// system's choice will not do.
    static Endpoint Connect(const std::string& host, int port, std::optional<PublicKey> known = {},
                            const std::string& from = {});

    Endpoint(Endpoint&&) noexcept;
    Endpoint& operator=(Endpoint&&) noexcept;
    ~Endpoint();

    /// Sends what is queued and waits up to that long for something to happen.
    std::optional<Event> Poll(int milliseconds);
    /// What has already come, without reading the socket; once it is all taken, a connection that has been silent too
    /// long.
    std::optional<Event> TakePending();
    /// Sends what is queued now, without reading the socket.
    void Flush();
    /// What is sent before the connection's cipher is agreed waits for it.
    void Send(int peer, std::string_view bytes);
    /// Ends a connection at once. No event follows.
    void Drop(int peer);
    /// Ends a connection once all that is queued has arrived. A Disconnected event follows.
    void Close(int peer);

    /// Of the relay, on a game's end: the key that it showed, and whether that was refused.
    std::optional<PublicKey> ServerKey() const;
    bool RefusedKey() const;
    /// Of a game's end: the relay has turned the call away, because it is full.
    bool Refused() const;

    /// Of a listening endpoint: every place is taken.
    bool IsFull() const;
    /// Of a listening endpoint: the last places are being taken, which only addresses that hold less than their share
    /// of them (the places divided by the addresses that hold or want some) may have.
    bool IsShort() const;
    /// Of those connections, which should be in no room, drops the ones whose addresses hold more than their share
    /// while places are short, as many as each holds beyond it. No event follows; they are returned.
    std::vector<int> GiveUpBeyondShare(const std::vector<int>& peers);

    /// Milliseconds of this endpoint's own clock, which leaves out the time that it was late, as when its owner was
    /// held up between two polls for far longer than it asked to wait. A limit on what a peer must do by some time
    /// is kept by it, so that nobody is dropped for this end's lateness.
    uint32_t Now() const;

    int Port() const;
    int PeerCount() const;
    /// Datagrams that have left and come through the socket, for measuring.
    uint32_t DatagramsSent() const;
    uint32_t DatagramsReceived() const;
    /// Of those that came, the ones that carried nothing but acknowledgements.
    uint32_t AcknowledgementsAlone() const { return AloneCame; }
    /// Messages sent again for want of an acknowledgement in time, as last counted; counted every so often, a few
    /// may be missed.
    uint32_t Resends() const { return Resent; }
    /// For watching many endpoints at once: it is readable when a datagram has come.
    int Descriptor() const;

    /// What looks at the datagrams that come, before the library does.
    class Door;

    /// The places that listening endpoints share.
    struct Places;

private:
    struct Stashes;

    Endpoint(_ENetHost* host, std::shared_ptr<Places> places, int index, std::shared_ptr<const ServerKeys> keys,
             std::optional<PublicKey> known);

    void Release(int peer);

    /// Nothing when the event belongs to the cipher alone.
    std::optional<Event> Translate(const _ENetEvent& event);
    /// A connection whose cipher has failed ends at once, and the owner is told.
    Event Cut(int peer);
    void Put(int peer, const std::vector<std::string>& packets);
    void Put(int peer, _ENetPacket* packet);
    /// Sees each datagram as it comes, before the library takes it.
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    friend struct AcknowledgementHook;
    /// Told of each acknowledgement that the library queues, while it is reading some endpoint's socket.
    static void Acknowledging(_ENetPeer* peer, const _ENetProtocol& command);
    /// Keeps back what acknowledges that peer's messages, while acknowledgements are delayed.
    void Stash(int peer);
    /// Puts back what was kept back for that peer, for the next poll to send.
    void Unstash(int peer);
    void UnstashOld();
    /// Looks for silent connections, once all that has come has been read.
    std::optional<Event> EndSilence();

    std::unique_ptr<_ENetHost, void (*)(_ENetHost*)> Host;
    std::unique_ptr<Door> Admission;
    std::shared_ptr<Places> Shared;  ///< None on a game's end.
    int Index = 0;                   ///< Among the endpoints that share them.
    std::vector<bool> Holds;        ///< By peer: it has one of the places.
    std::vector<uint32_t> HolderOf;  ///< By peer: the address that holds it, while it does.
    std::shared_ptr<const ServerKeys> Keys;  ///< The relay's; none on a game's end.
    std::optional<PublicKey> Known;
    std::vector<std::optional<Channel>> Channels;  ///< One for each peer.
    std::vector<uint32_t> ConnectedAt;             ///< Milliseconds of the library's clock, by peer.
    std::vector<uint32_t> HeardAt;                 ///< Likewise, as the silence check last saw it, by peer.
    std::vector<uint32_t> LateThen;                ///< What this end had been late by then, by peer.
    std::vector<bool> Away;                        ///< Told of as away, by peer.
    std::unique_ptr<Stashes> Held;
    uint32_t LastSilenceCheck = 0;
    uint32_t AloneCame = 0;
    uint32_t Resent = 0;
    std::vector<uint32_t> LostThen;  ///< The library's count of messages sent again, by peer, as last seen.
};

}  // namespace rooms
