#include "server/rooms/endpoint.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace rooms {
namespace {

constexpr int ChannelCount = 1;  ///< One, so that all messages keep one order.

// How soon a connection is given up. A crashed or stalled peer says nothing, like a cut line: silence is all there is
// to go by. Both ends ping while they have nothing else to say, so a working line, even a poor one, is never silent for
// long; and a short limit leaves most of the ten seconds that an opponent is waited for to his coming back.
constexpr enet_uint32 PingMs = 250;
constexpr enet_uint32 SilenceLimitMs = 2000;  ///< Since the peer last answered.
constexpr enet_uint32 ConnectLimitMs = 2000;  ///< For an answer to a connection attempt.
/// The library's own limit on a message that is never acknowledged. Beyond the silence, it only ends a connection
/// whose peer answers but never takes a message, and it must outlast the resends on a lossy line.
constexpr enet_uint32 AcknowledgeLimitMs = 5000;
constexpr enet_uint32 SilenceCheckMs = 50;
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
    enet_peer_timeout(peer, 0, ConnectLimitMs, ConnectLimitMs);
}

/// ENet's own sum takes a byte at a time, which costs the relay more than the cipher does.
enet_uint32 Checksum(const ENetBuffer* buffers, size_t count) {
    uLong sum = crc32(0, nullptr, 0);
    for (size_t index = 0; index < count; ++index) {
        sum = crc32_z(sum, static_cast<const Bytef*>(buffers[index].data), buffers[index].dataLength);
    }
    return static_cast<enet_uint32>(sum);
}

void SharePort(ENetSocket socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
}

}  // namespace

/// Ends the first connection that has been silent too long, which a freeze or a crash at the other end leaves behind.
/// A peer that is back from a freeze hears that it was dropped, and so knows it at once too.
std::optional<Endpoint::Event> Endpoint::EndSilence() {
    const enet_uint32 now = enet_time_get();
    if (ENET_TIME_DIFFERENCE(now, LastSilenceCheck) < SilenceCheckMs) return {};
    LastSilenceCheck = now;
    for (size_t index = 0; index < Host->peerCount; ++index) {
        const ENetPeer& peer = Host->peers[index];
        if (peer.state != ENET_PEER_STATE_CONNECTED) continue;
        const enet_uint32 heard =
            ENET_TIME_LESS(peer.lastReceiveTime, ConnectedAt[index]) ? ConnectedAt[index] : peer.lastReceiveTime;
        if (ENET_TIME_DIFFERENCE(now, heard) < SilenceLimitMs) continue;
        LastSilenceCheck = 0;  // Others may be due as well.
        return Cut(static_cast<int>(index));
    }
    return {};
}

Endpoint::Endpoint(ENetHost* host, std::shared_ptr<const ServerKeys> keys, std::optional<PublicKey> known)
    : Host(host, enet_host_destroy),
      Keys(std::move(keys)),
      Known(known),
      Channels(host->peerCount),
      ConnectedAt(host->peerCount) {
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
    // A datagram damaged on the way is dropped unread and comes again, rather than breaking the cipher above.
    host->checksum = Checksum;
}

std::optional<Endpoint::Event> Endpoint::Translate(const ENetEvent& event) {
    using Kinds = Event::Kinds;
    const int peer = static_cast<int>(event.peer - Host->peers);
    std::optional<Channel>& channel = Channels[peer];
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        if (Keys) channel.reset();  // The next client to get this place begins afresh; a game's end keeps its verdict.
        return Event{Kinds::Disconnected, peer};
    }
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        enet_peer_timeout(event.peer, 0, AcknowledgeLimitMs, AcknowledgeLimitMs);
        enet_peer_ping_interval(event.peer, PingMs);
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
    if (Keys) Channels[peer].reset();
    return {Event::Kinds::Disconnected, peer};
}

void Endpoint::Put(int peer, const std::vector<std::string>& packets) {
    for (const std::string& bytes : packets) {
        Put(peer, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
}

void Endpoint::Put(int peer, ENetPacket* packet) {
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
        ENetHost* socket = enet_host_create(nullptr, mostPeers, ChannelCount, 0, 0);
        if (!socket) throw std::runtime_error("cannot open a UDP socket");
        endpoints.push_back(Endpoint(socket, keys, {}));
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
    Endpoint endpoint(socket, nullptr, known);
    ENetPeer* relay = enet_host_connect(socket, &address, ChannelCount, 0);
    if (!relay) throw std::runtime_error("cannot open a connection");
    LimitConnecting(relay);
    endpoint.Channels[relay - socket->peers].emplace(known);  // Holds what is sent before the connection is up.
    return endpoint;
}

std::optional<Endpoint::Event> Endpoint::Poll(int milliseconds) {
    ENetEvent event;
    if (enet_host_service(Host.get(), &event, milliseconds) <= 0) return EndSilence();
    if (std::optional<Event> translated = Translate(event)) return translated;
    return TakePending();
}

std::optional<Endpoint::Event> Endpoint::TakePending() {
    ENetEvent event;
    while (enet_host_check_events(Host.get(), &event) > 0) {
        if (std::optional<Event> translated = Translate(event)) return translated;
    }
    return EndSilence();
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

int Endpoint::Descriptor() const {
    return Host->socket;
}

}  // namespace rooms
