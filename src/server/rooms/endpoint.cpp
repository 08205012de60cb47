#include "server/rooms/endpoint.h"

#include <enet/enet.h>
#include <fmt/format.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace rooms {
namespace {

constexpr int Channels = 1;  ///< One, so that all messages keep one order.
constexpr int SilenceLimitMs = 5000;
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
    enet_peer_timeout(peer, 0, SilenceLimitMs, SilenceLimitMs);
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
        char address[64] = {};
        enet_address_get_host_ip(&event.peer->address, address, sizeof address);
        return {Kinds::Connected, peer, address};
    }
    Endpoint::Event received{
        Kinds::Received, peer, {reinterpret_cast<char*>(event.packet->data), event.packet->dataLength}};
    enet_packet_destroy(event.packet);
    return received;
}

}  // namespace

Endpoint::Endpoint(ENetHost* host) : Host(host, enet_host_destroy) {
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
}

std::vector<Endpoint> Endpoint::Listen(const std::string& host, int port, int count, int mostPeers,
                                       size_t largestMessage) {
    ENetAddress address = Resolve(host, port);
    std::vector<Endpoint> endpoints;
    for (int index = 0; index < count; ++index) {
        ENetHost* socket = enet_host_create(nullptr, mostPeers, Channels, 0, 0);
        if (!socket) throw std::runtime_error("cannot open a UDP socket");
        endpoints.push_back(Endpoint(socket));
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
    const ENetAddress local = from.empty() ? ENetAddress{} : Resolve(from, 0);
    ENetHost* socket = enet_host_create(from.empty() ? nullptr : &local, 1, Channels, 0, 0);
    if (!socket) throw std::runtime_error("cannot open a UDP socket");
    LimitSilence(enet_host_connect(socket, &address, Channels, 0));
    return Endpoint(socket);
}

std::optional<Endpoint::Event> Endpoint::Poll(int milliseconds) {
    ENetEvent event;
    if (enet_host_service(Host.get(), &event, milliseconds) <= 0) return {};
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

int Endpoint::Descriptor() const {
    return Host->socket;
}

}  // namespace rooms
