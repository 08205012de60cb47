#include "server/rooms/endpoint.h"

#include <enet/enet.h>
#include <fmt/format.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace rooms {
namespace {

constexpr int Channels = 1;  ///< One, so that all messages keep one order.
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

void LimitSilence(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, limits::SilenceMs, limits::SilenceMs);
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
    const size_t start = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                            : offsetof(ENetProtocolHeader, sentTime);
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

int Screen(ENetHost* host, ENetEvent*) {
    const std::optional<enet_uint32> request = ConnectionRequest(*host);
    if (!request || !Serving) return 0;
    return Serving->Admit(host->receivedAddress, *request) ? 0 : 1;  // 1 swallows the datagram.
}

void SharePort(ENetSocket socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
}

Endpoint::Event Translate(const ENetHost& host, const ENetEvent& event) {
    using Kinds = Endpoint::Event::Kinds;
    const int peer = static_cast<int>(event.peer - host.peers);
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) return {Kinds::Disconnected, peer};
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        LimitSilence(event.peer);
        return {Kinds::Connected, peer};
    }
    Endpoint::Event received{
        Kinds::Received, peer, {reinterpret_cast<char*>(event.packet->data), event.packet->dataLength}};
    enet_packet_destroy(event.packet);
    return received;
}

}  // namespace

class Endpoint::Door : public Gate {
public:
    using Gate::Gate;
};

Endpoint::Endpoint(ENetHost* host, int mostPeers) : Host(host, enet_host_destroy) {
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
    if (mostPeers > 0) {
        Admission = std::make_unique<Door>(*host, mostPeers);
        host->intercept = Screen;
    }
}

Endpoint::Endpoint(Endpoint&&) noexcept = default;
Endpoint& Endpoint::operator=(Endpoint&&) noexcept = default;
Endpoint::~Endpoint() = default;

std::vector<Endpoint> Endpoint::Listen(const std::string& host, int port, int count, int mostPeers,
                                       size_t largestMessage) {
    ENetAddress address = Resolve(host, port);
    std::vector<Endpoint> endpoints;
    for (int index = 0; index < count; ++index) {
        ENetHost* socket = enet_host_create(nullptr, mostPeers + limits::Opening, Channels, 0, 0);
        if (!socket) throw std::runtime_error("cannot open a UDP socket");
        endpoints.push_back(Endpoint(socket, mostPeers));
        socket->maximumPacketSize = largestMessage;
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

Endpoint Endpoint::Connect(const std::string& host, int port, const std::string& from) {
    const ENetAddress address = Resolve(host, port);
    const std::optional<ENetAddress> local = from.empty() ? std::nullopt : std::optional(Resolve(from, 0));
    ENetHost* socket = enet_host_create(local ? &*local : nullptr, 1, Channels, 0, 0);
    if (!socket) throw std::runtime_error("cannot open a UDP socket");
    LimitSilence(enet_host_connect(socket, &address, Channels, 0));
    return Endpoint(socket, 0);
}

std::optional<Endpoint::Event> Endpoint::Poll(int milliseconds) {
    if (Admission) Admission->Prune();
    ENetEvent event;
    Serving = Admission.get();
    const int happened = enet_host_service(Host.get(), &event, milliseconds);
    Serving = nullptr;
    if (happened <= 0) return {};
    return Translate(*Host, event);
}

std::optional<Endpoint::Event> Endpoint::TakePending() {
    ENetEvent event;
    if (enet_host_check_events(Host.get(), &event) <= 0) return {};
    return Translate(*Host, event);
}

void Endpoint::Send(int peer, std::string_view bytes) {
    enet_uint32& jitter = Host->peers[peer].roundTripTimeVariance;
    jitter = std::max(jitter, LeastJitterMs);

    // The limit on size is meant for what comes in, but the library applies it both ways.
    const size_t limit = std::exchange(Host->maximumPacketSize, ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(&Host->peers[peer], 0, packet) != 0) enet_packet_destroy(packet);
    Host->maximumPacketSize = limit;
}

void Endpoint::Drop(int peer) {
    enet_peer_disconnect_now(&Host->peers[peer], 0);
}

void Endpoint::Close(int peer) {
    enet_peer_disconnect_later(&Host->peers[peer], 0);
}

int Endpoint::Port() const {
    return Host->address.port;
}

int Endpoint::PeerCount() const {
    return static_cast<int>(Host->peerCount);
}

int Endpoint::Descriptor() const {
    return Host->socket;
}

}  // namespace rooms
