#include "server/rooms/endpoint.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace rooms {
namespace {

constexpr int ChannelCount = 1;  ///< One, so that all messages keep one order.
/// Connections that have taken too long to be set up are looked for this often, so that they go soon after their time.
constexpr enet_uint32 PruneEveryMs = 100;
/// A message is sent again after the round trip and four times its jitter. On a fast, even line that is a millisecond
/// or two, and one short stall of the relay would have every client repeat everything, just when it is behind.
constexpr enet_uint32 LeastJitterMs = 12;
constexpr int SocketBufferBytes = 4 << 20;
constexpr size_t WaitingMessages = 64;

ENetAddress Resolve(const std::string& host, int port) {
    [[maybe_unused]] static const int started = enet_initialize();
    ENetAddress address{.port = static_cast<enet_uint16>(port)};
    if (enet_address_set_host(&address, host.c_str()) != 0) throw std::runtime_error("cannot find the host " + host);
    return address;
}

void LimitConnecting(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, limits::HandshakeMs, limits::HandshakeMs);
}

/// ENet's own sum takes a byte at a time, which costs the relay more than the cipher does.
enet_uint32 Checksum(const ENetBuffer* buffers, size_t count) {
    uLong sum = crc32(0, nullptr, 0);
    for (size_t index = 0; index < count; ++index) {
        sum = crc32_z(sum, static_cast<const Bytef*>(buffers[index].data), buffers[index].dataLength);
    }
    return static_cast<enet_uint32>(sum);
}

bool IsOpening(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
}

template <class Number>
Number ReadAt(const ENetHost& host, size_t offset) {
    Number value;
    std::memcpy(&value, host.receivedData + offset, sizeof value);
    return value;
}

/// The number by which a caller tells its connection requests apart, when the datagram that has just come is a request
/// to connect: it comes from no peer yet, and its first command is a connect.
std::optional<enet_uint32> ConnectionRequest(const ENetHost& host) {
    if (host.receivedDataLength < sizeof(enet_uint16)) return {};
    const enet_uint16 word = ENET_NET_TO_HOST_16(ReadAt<enet_uint16>(host, 0));
    const enet_uint16 flags = word & ENET_PROTOCOL_HEADER_FLAG_MASK;
    if ((word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) != ENET_PROTOCOL_MAXIMUM_PEER_ID ||
        (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) {
        return {};
    }
    const size_t start = ((flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                             : offsetof(ENetProtocolHeader, sentTime)) +
                         (host.checksum ? sizeof(enet_uint32) : 0);
    if (host.receivedDataLength < start + sizeof(ENetProtocolConnect)) return {};
    const auto command = ReadAt<enet_uint8>(host, start + offsetof(ENetProtocolCommandHeader, command));
    if ((command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return {};
    return ENET_NET_TO_HOST_32(ReadAt<enet_uint32>(host, start + offsetof(ENetProtocolConnect, connectID)));
}

/// Decides which connection requests a listening endpoint takes up, before the library gives one a place. Anyone can
/// send a request from any address for the price of a datagram, and each would hold a place until it timed out.
class Gate {
public:
    Gate(ENetHost& host, size_t mostEstablished)
        : Host(host), MostEstablished(mostEstablished), Openings(host.peerCount) {}

    bool Admit(const ENetAddress& caller, enet_uint32 request) {
        const enet_uint32 now = enet_time_get();
        size_t established = 0, opening = 0, fromCaller = 0;
        ENetPeer* oldest = nullptr;
        for (ENetPeer* peer = Host.peers; peer < Host.peers + Host.peerCount; ++peer) {
            if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
            if (peer->address.host == caller.host) {
                // A request sent again: the library knows it, and answers it again.
                if (peer->address.port == caller.port && peer->connectID == request) return true;
                ++fromCaller;
            }
            if (!IsOpening(*peer)) {
                ++established;
            } else if (++opening, !oldest || Age(*peer, now) > Age(*oldest, now)) {
                oldest = peer;
            }
        }
        if (fromCaller >= limits::PerAddress || established >= MostEstablished) return false;
        if (oldest && (opening >= limits::Opening || established + opening >= Host.peerCount)) enet_peer_reset(oldest);
        return true;
    }

    /// Gives up the connections that have been set up for too long.
    void Prune() {
        const enet_uint32 now = enet_time_get();
        if (now - LastPruned < PruneEveryMs) return;
        LastPruned = now;
        for (ENetPeer* peer = Host.peers; peer < Host.peers + Host.peerCount; ++peer) {
            if (IsOpening(*peer) && Age(*peer, now) > static_cast<enet_uint32>(limits::HandshakeMs))
                enet_peer_reset(peer);
        }
    }

private:
    struct Opening {
        enet_uint32 Request = 0;
        enet_uint32 Since = 0;
        bool Seen = false;
    };

    /// Milliseconds since the peer was first seen being set up.
    enet_uint32 Age(const ENetPeer& peer, enet_uint32 now) {
        Opening& opening = Openings[&peer - Host.peers];
        if (!opening.Seen || opening.Request != peer.connectID) opening = {peer.connectID, now, true};
        return now - opening.Since;
    }

    ENetHost& Host;
    size_t MostEstablished;
    std::vector<Opening> Openings;  ///< By peer.
    enet_uint32 LastPruned = 0;
};

/// The gate of the endpoint that this thread is serving. The library's hook for datagrams carries no context.
thread_local Gate* Serving = nullptr;

/// The peer that the datagram that has just come is for, if it names one.
std::optional<int> Addressee(const ENetHost& host) {
    if (host.receivedDataLength < sizeof(enet_uint16)) return {};
    const enet_uint16 word = ENET_NET_TO_HOST_16(ReadAt<enet_uint16>(host, 0));
    const int peer = word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    return peer < static_cast<int>(host.peerCount) ? std::optional(peer) : std::nullopt;
}

void SharePort(ENetSocket socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
}

/// The endpoint whose socket this thread is reading.
thread_local Endpoint* Reading = nullptr;

}  // namespace

int Endpoint::Intercept(ENetHost* host, ENetEvent*) {
    // The library acknowledges what it has read as soon as the socket is empty, before it hands over a single message:
    // each datagram's acknowledgement is kept back as the next comes, so that only the last can leave alone.
    if (Reading) {
        if (Reading->LastCame >= 0) Reading->Stash(Reading->LastCame);
        Reading->LastCame = Addressee(*host).value_or(-1);
    }
    const std::optional<enet_uint32> request = ConnectionRequest(*host);
    if (!request || !Serving) return 0;
    return Serving->Admit(host->receivedAddress, *request) ? 0 : 1;  // 1 swallows the datagram.
}

class Endpoint::Door : public Gate {
public:
    using Gate::Gate;
};

/// Acknowledgements kept back, by peer, with the connection that they are for and since when.
struct Endpoint::Stashes {
    explicit Stashes(size_t peers) : Lists(new ENetList[peers]), Connections(peers), Since(peers), Listed(peers) {
        for (size_t peer = 0; peer < peers; ++peer) enet_list_clear(&Lists[peer]);
    }
    ~Stashes() {
        for (size_t peer = 0; peer < Connections.size(); ++peer) Free(peer);
    }
    Stashes(const Stashes&) = delete;
    Stashes& operator=(const Stashes&) = delete;

    void Free(size_t peer) {
        while (!enet_list_empty(&Lists[peer])) enet_free(enet_list_remove(enet_list_begin(&Lists[peer])));
    }

    /// Moves all of one list's entries to the end of the other.
    static void Move(ENetList& from, ENetList& to) {
        if (!enet_list_empty(&from)) enet_list_move(enet_list_end(&to), enet_list_front(&from), enet_list_back(&from));
    }

    std::unique_ptr<ENetList[]> Lists;  ///< Each list's first and last entries point at it: it never moves.
    std::vector<enet_uint32> Connections;
    std::vector<enet_uint32> Since;
    std::vector<int> Used;  ///< The peers that may have something kept back.
    std::vector<bool> Listed;  ///< In Used.
    enet_uint32 LastLooked = 0;
};

/// Ends the first connection that has been silent too long, which a freeze or a crash at the other end leaves behind.
/// A peer that is back from a freeze hears that it was dropped, and so knows it at once too. Only what has been read
/// counts: while datagrams still wait in the socket, as they do when this end is late itself, nobody is judged.
std::optional<Endpoint::Event> Endpoint::EndSilence() {
    const enet_uint32 now = enet_time_get();
    if (ENET_TIME_DIFFERENCE(now, LastSilenceCheck) < static_cast<enet_uint32>(limits::SilenceCheckMs)) return {};
    pollfd socket{.fd = Host->socket, .events = POLLIN};
    if (poll(&socket, 1, 0) > 0) return {};
    LastSilenceCheck = now;
    for (size_t index = 0; index < Host->peerCount; ++index) {
        const ENetPeer& peer = Host->peers[index];
        if (peer.state != ENET_PEER_STATE_CONNECTED) continue;
        const enet_uint32 heard =
            ENET_TIME_LESS(peer.lastReceiveTime, ConnectedAt[index]) ? ConnectedAt[index] : peer.lastReceiveTime;
        const enet_uint32 silence = ENET_TIME_DIFFERENCE(now, heard);
        const bool away = Admission && silence >= static_cast<enet_uint32>(limits::AwayMs);
        if (silence < static_cast<enet_uint32>(limits::SilenceMs) && away == Away[index]) continue;
        LastSilenceCheck = 0;  // Others may be due as well.
        if (silence >= static_cast<enet_uint32>(limits::SilenceMs)) return Cut(static_cast<int>(index));
        Away[index] = away;
        return Event{away ? Event::Kinds::Away : Event::Kinds::Back, static_cast<int>(index)};
    }
    return {};
}

Endpoint::Endpoint(ENetHost* host, int mostPeers, std::shared_ptr<const ServerKeys> keys, std::optional<PublicKey> known)
    : Host(host, enet_host_destroy),
      Keys(std::move(keys)),
      Known(known),
      Channels(host->peerCount),
      ConnectedAt(host->peerCount),
      Away(host->peerCount),
      Held(std::make_unique<Stashes>(host->peerCount)) {
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
    // A datagram damaged on the way is dropped unread and comes again, rather than breaking the cipher above.
    host->checksum = Checksum;
    host->intercept = Intercept;
    if (mostPeers > 0) Admission = std::make_unique<Door>(*host, mostPeers);
}

Endpoint::Endpoint(Endpoint&&) noexcept = default;
Endpoint& Endpoint::operator=(Endpoint&&) noexcept = default;
Endpoint::~Endpoint() = default;

void Endpoint::Stash(int index) {
    ENetPeer& peer = Host->peers[index];
    if (enet_list_empty(&peer.acknowledgements)) return;
    ENetList& stash = Held->Lists[index];
    if (enet_list_empty(&stash)) {
        if (!Held->Listed[index]) Held->Used.push_back(index);
        Held->Listed[index] = true;
        Held->Connections[index] = peer.connectID;
        Held->Since[index] = enet_time_get();
    } else if (Held->Connections[index] != peer.connectID) {
        Held->Free(index);
        Held->Connections[index] = peer.connectID;
    }
    Stashes::Move(peer.acknowledgements, stash);
}

void Endpoint::Unstash(int index) {
    ENetPeer& peer = Host->peers[index];
    const bool same = peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_ZOMBIE &&
                      peer.connectID == Held->Connections[index];
    // What was for a connection that has ended since must not reach the next one in its place.
    same ? Stashes::Move(Held->Lists[index], peer.acknowledgements) : Held->Free(index);
}

void Endpoint::UnstashOld() {
    const enet_uint32 now = enet_time_get();
    if (Held->Used.empty() || now == Held->LastLooked) return;
    Held->LastLooked = now;
    std::erase_if(Held->Used, [&](int index) {
        if (!enet_list_empty(&Held->Lists[index])) {
            if (ENET_TIME_DIFFERENCE(now, Held->Since[index]) < static_cast<enet_uint32>(limits::AcknowledgeDelayMs))
                return false;
            Unstash(index);
        }
        Held->Listed[index] = false;
        return true;
    });
}

std::optional<Endpoint::Event> Endpoint::Translate(const ENetEvent& event) {
    using Kinds = Event::Kinds;
    const int peer = static_cast<int>(event.peer - Host->peers);
    std::optional<Channel>& channel = Channels[peer];
    if (event.type != ENET_EVENT_TYPE_RECEIVE) Away[peer] = false;
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        if (Keys) channel.reset();  // The next client to get this place begins afresh; a game's end keeps its verdict.
        return Event{Kinds::Disconnected, peer};
    }
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        enet_peer_timeout(event.peer, 0, limits::AcknowledgeMs, limits::AcknowledgeMs);
        enet_peer_ping_interval(event.peer, limits::PingMs);
        ConnectedAt[peer] = enet_time_get();
        if (Keys) channel.emplace(*Keys);
        if (!channel) channel.emplace(Known);
        std::vector<std::string> greeting;
        if (auto opening = channel->Greeting()) greeting.push_back(std::move(*opening));
        Put(peer, greeting);
        char address[64] = {};
        enet_address_get_host_ip(&event.peer->address, address, sizeof address);
        return Event{Kinds::Connected, peer, address};
    }

    Stash(peer);
    const std::string_view bytes{reinterpret_cast<char*>(event.packet->data), event.packet->dataLength};
    std::vector<std::string> replies;
    std::optional<std::string> message = channel ? channel->Take(bytes, replies) : std::nullopt;
    enet_packet_destroy(event.packet);
    if (!channel || channel->IsBroken()) return Cut(peer);
    Put(peer, replies);
    if (!message) return {};
    return Event{Kinds::Received, peer, std::move(*message)};
}

Endpoint::Event Endpoint::Cut(int peer) {
    enet_peer_disconnect_now(&Host->peers[peer], 0);
    Away[peer] = false;
    if (Keys) Channels[peer].reset();
    return {Event::Kinds::Disconnected, peer};
}

void Endpoint::Put(int peer, const std::vector<std::string>& packets) {
    for (const std::string& bytes : packets) {
        Put(peer, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
}

void Endpoint::Put(int peer, ENetPacket* packet) {
    if (!enet_list_empty(&Held->Lists[peer])) Unstash(peer);  // It leaves with this message.
    enet_uint32& jitter = Host->peers[peer].roundTripTimeVariance;
    jitter = std::max(jitter, LeastJitterMs);

    // The limit on size is meant for what comes in, but the library applies it both ways.
    const size_t limit = std::exchange(Host->maximumPacketSize, ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE);
    if (enet_peer_send(&Host->peers[peer], 0, packet) != 0) enet_packet_destroy(packet);
    Host->maximumPacketSize = limit;
}

std::vector<Endpoint> Endpoint::Listen(const std::string& host, int port, int count, int mostPeers,
                                       size_t largestMessage, std::shared_ptr<const ServerKeys> keys) {
    if (!keys) throw std::invalid_argument("a relay needs its keys");
    ENetAddress address = Resolve(host, port);
    std::vector<Endpoint> endpoints;
    for (int index = 0; index < count; ++index) {
        ENetHost* socket = enet_host_create(nullptr, mostPeers + limits::Opening, ChannelCount, 0, 0);
        if (!socket) throw std::runtime_error("cannot open a UDP socket");
        endpoints.push_back(Endpoint(socket, mostPeers, keys, {}));
        socket->maximumPacketSize = largestMessage + Channel::Overhead;
        socket->maximumWaitingData = largestMessage * WaitingMessages;

        // The first shares only once it is bound, so that a port in another server's use is still refused.
        if (index > 0) SharePort(socket->socket);
        if (enet_socket_bind(socket->socket, &address) != 0 || enet_socket_get_address(socket->socket, &address) != 0) {
            throw std::runtime_error(fmt::format("cannot listen on UDP port {} of {}", port, host));
        }
        if (index == 0) SharePort(socket->socket);
        socket->address = address;
    }
    return endpoints;
}

Endpoint Endpoint::Connect(const std::string& host, int port, std::optional<PublicKey> known, const std::string& from) {
    const ENetAddress address = Resolve(host, port);
    const ENetAddress local = from.empty() ? ENetAddress{} : Resolve(from, 0);
    ENetHost* socket = enet_host_create(from.empty() ? nullptr : &local, 1, ChannelCount, 0, 0);
    if (!socket) throw std::runtime_error("cannot open a UDP socket");
    Endpoint endpoint(socket, 0, nullptr, known);
    ENetPeer* relay = enet_host_connect(socket, &address, ChannelCount, 0);
    if (!relay) throw std::runtime_error("cannot open a connection");
    LimitConnecting(relay);
    endpoint.Channels[relay - socket->peers].emplace(known);  // Holds what is sent before the connection is up.
    return endpoint;
}

std::optional<Endpoint::Event> Endpoint::Poll(int milliseconds) {
    if (Admission) Admission->Prune();
    UnstashOld();
    ENetEvent event;
    Serving = Admission.get();
    Reading = this;
    const int happened = enet_host_service(Host.get(), &event, milliseconds);
    Serving = nullptr;
    Reading = nullptr;
    if (LastCame >= 0) Stash(std::exchange(LastCame, -1));  // Not yet sent when the service ended early.
    if (happened <= 0) return EndSilence();
    if (std::optional<Event> translated = Translate(event)) return translated;
    return TakePending();
}

std::optional<Endpoint::Event> Endpoint::TakePending() {
    ENetEvent event;
    while (enet_host_check_events(Host.get(), &event) > 0) {
        if (std::optional<Event> translated = Translate(event)) return translated;
    }
    return {};
}

void Endpoint::Send(int peer, std::string_view bytes) {
    std::optional<Channel>& channel = Channels[peer];
    if (!channel) return;  // Not connected: there is nobody to read it.
    if (channel->IsOpen()) {
        // Sealed where the library will send it from, since the relay does this for every message it passes on.
        ENetPacket* packet = enet_packet_create(nullptr, bytes.size() + Channel::Overhead, ENET_PACKET_FLAG_RELIABLE);
        channel->SealInto(bytes, packet->data);
        return Put(peer, packet);
    }
    std::vector<std::string> held;
    channel->Seal(bytes, held);
    // Ended in order, so that the owner hears of it as of any other end.
    if (channel->IsBroken()) return enet_peer_disconnect(&Host->peers[peer], 0);
    Put(peer, held);
}

void Endpoint::Drop(int peer) {
    enet_peer_disconnect_now(&Host->peers[peer], 0);
    Away[peer] = false;
}

void Endpoint::Close(int peer) {
    enet_peer_disconnect_later(&Host->peers[peer], 0);
}

std::optional<PublicKey> Endpoint::ServerKey() const {
    return Channels.front() ? Channels.front()->ServerKey() : std::nullopt;
}

bool Endpoint::RefusedKey() const {
    return Channels.front() && Channels.front()->RefusedKey();
}

int Endpoint::Port() const {
    return Host->address.port;
}

int Endpoint::PeerCount() const {
    return static_cast<int>(Host->peerCount);
}

uint32_t Endpoint::DatagramsSent() const {
    return Host->totalSentPackets;
}

uint32_t Endpoint::DatagramsReceived() const {
    return Host->totalReceivedPackets;
}

int Endpoint::Descriptor() const {
    return Host->socket;
}

}  // namespace rooms
