#include "kdtool/duel/connect_flood.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "kdtool/duel/relay_load.h"
#include "kdtool/session.h"
#include "server/rooms/endpoint.h"
#include "server/rooms/messages.h"

namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Sources = 256;  ///< Addresses that the requests come from, more than any limit per address allows.
constexpr auto Tick = std::chrono::milliseconds(1);

/// A connection request as a client's first datagram carries it, with the sum that the relay checks datagrams by. The
/// sum is no secret, so a forger can make it as well as a game.
struct Request {
    ENetProtocolHeader Header;
    uint32_t Checksum;
    ENetProtocolConnect Connect;
} __attribute__((packed));

Request Forge(std::mt19937& random) {
    Request request{};
    request.Header.peerID = htons(int{ENET_PROTOCOL_MAXIMUM_PEER_ID} | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME);
    request.Header.sentTime = htons(static_cast<uint16_t>(random()));
    ENetProtocolConnect& connect = request.Connect;
    connect.header.command = int{ENET_PROTOCOL_COMMAND_CONNECT} | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE;
    connect.header.channelID = 0xFF;
    connect.header.reliableSequenceNumber = htons(1);
    connect.outgoingPeerID = htons(static_cast<uint16_t>(random() % ENET_PROTOCOL_MAXIMUM_PEER_ID));
    connect.incomingSessionID = connect.outgoingSessionID = 0xFF;
    connect.mtu = htonl(ENET_HOST_DEFAULT_MTU);
    connect.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    connect.channelCount = htonl(1);
    connect.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
    connect.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
    connect.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
    connect.connectID = random();
    // Summed with the field itself at 0, as the library does for a caller that has no connection yet.
    request.Checksum = static_cast<uint32_t>(crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(&request),
                                                     sizeof request));
    return request;
}

std::vector<int> OpenSources() {
    std::vector<int> sockets;
    for (int source = 0; source < Sources; ++source) {
        const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{AF_INET, 0, {}, {}};
        inet_pton(AF_INET, fmt::format("127.66.{}.{}", source / 250, source % 250 + 1).c_str(), &address.sin_addr);
        if (handle < 0 || bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            Fail("cannot open a UDP socket");
        sockets.push_back(handle);
    }
    return sockets;
}

void Flood(int port, int bytesPerSecond, const std::stop_token& stop) {
    const std::vector<int> sources = OpenSources();
    const sockaddr_in target{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    std::mt19937 random(port);
    const double perSecond = static_cast<double>(bytesPerSecond) / sizeof(Request);
    const auto start = Clock::now();
    for (long sent = 0; !stop.stop_requested(); std::this_thread::sleep_for(Tick)) {
        const double due = std::chrono::duration<double>(Clock::now() - start).count() * perSecond;
        for (; sent < due; ++sent) {
            const Request request = Forge(random);
            // The answers are left unread: the socket's buffer fills, and the system throws the rest away.
            sendto(sources[sent % Sources], &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&target),
                   sizeof target);
        }
    }
    for (const int source : sources) close(source);
}

/// Calls, says hello and makes a room; true once it is in.
bool Join(int port, int number, Clock::time_point limit) {
    rooms::Endpoint socket = rooms::Endpoint::Connect("127.0.0.1", port, {}, LoopbackAddress(number));
    while (Clock::now() < limit) {
        const auto event = socket.Poll(1);
        if (!event) continue;
        if (event->Kind == rooms::Endpoint::Event::Kinds::Disconnected) return false;
        if (event->Kind == rooms::Endpoint::Event::Kinds::Connected) {
            const std::string id = fmt::format("joiner{}", number);
            socket.Send(0, rooms::EncodeRequest(rooms::Hello{"flood", id, id, id}));
            socket.Send(0, rooms::EncodeRequest(rooms::CreateRoom{id}));
        } else if (const auto notice = rooms::DecodeNotice(event->Bytes);
                   notice && std::holds_alternative<rooms::Joined>(*notice)) {
            socket.Drop(0);
            return true;
        }
    }
    return false;
}

}  // namespace

ConnectFlood::ConnectFlood(int port, int bytesPerSecond)
    : Worker([=](const std::stop_token& stop) { Flood(port, bytesPerSecond, stop); }) {}

int JoinsWithin(int port, int tries, std::chrono::milliseconds limit) {
    int joined = 0;
    for (int attempt = 0; attempt < tries; ++attempt) joined += Join(port, attempt, Clock::now() + limit);
    return joined;
}

}  // namespace kdtool
