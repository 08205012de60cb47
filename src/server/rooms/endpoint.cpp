#include "server/rooms/endpoint.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace rooms {
namespace {

constexpr int Channels = 1;  ///< One, so that all messages keep one order.
constexpr int SilenceLimitMs = 5000;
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

}  // namespace

Endpoint::Endpoint(ENetHost* host) : Host(host, enet_host_destroy) {
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
}

Endpoint Endpoint::Listen(const std::string& host, int port, int mostPeers, size_t largestMessage) {
    const ENetAddress address = Resolve(host, port);
    ENetHost* socket = enet_host_create(&address, mostPeers, Channels, 0, 0);
    if (!socket) throw std::runtime_error(fmt::format("cannot listen on UDP port {} of {}", port, host));
    socket->maximumPacketSize = largestMessage;
    socket->maximumWaitingData = largestMessage * WaitingMessages;
    return Endpoint(socket);
}

Endpoint Endpoint::Connect(const std::string& host, int port) {
    const ENetAddress address = Resolve(host, port);
    ENetHost* socket = enet_host_create(nullptr, 1, Channels, 0, 0);
    if (!socket) throw std::runtime_error("cannot open a UDP socket");
    LimitSilence(enet_host_connect(socket, &address, Channels, 0));
    return Endpoint(socket);
}

std::optional<Endpoint::Event> Endpoint::Poll(int milliseconds) {
    ENetEvent event;
    if (enet_host_service(Host.get(), &event, milliseconds) <= 0) return {};
    const int peer = static_cast<int>(event.peer - Host->peers);
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) return Event{Event::Kinds::Disconnected, peer};
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        LimitSilence(event.peer);
        return Event{Event::Kinds::Connected, peer};
    }
    Event received{
        Event::Kinds::Received, peer, {reinterpret_cast<char*>(event.packet->data), event.packet->dataLength}};
    enet_packet_destroy(event.packet);
    return received;
}

void Endpoint::Send(int peer, std::string_view bytes) {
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

}  // namespace rooms
