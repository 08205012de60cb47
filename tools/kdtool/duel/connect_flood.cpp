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

constexpr int Sockets = 64;  ///< Ports that the requests come from.
constexpr int OtherAddresses = 1'000'000;
constexpr auto Tick = std::chrono::milliseconds(1);

/// A connection request as a client's first datagram carries it, with the sum that the relay checks datagrams by. The
/// sum is no secret, so a forger can make it as well as a game.
struct Request {
    ENetProtocolHeader Header;
    uint32_t Checksum;
    ENetProtocolConnect Connect;
} __attribute__((packed));

Request Forge(std::mt19937& random, uint32_t cookie = 0) {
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
    connect.data = htonl(cookie);
    // Summed with the field itself at 0, as the library does for a caller that has no connection yet.
    request.Checksum = static_cast<uint32_t>(crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(&request),
                                                     sizeof request));
    return request;
}

/// Sockets that may send from any local address: loopback holds all of 127.0.0.0/8, and the address that each datagram
/// says it is from is chosen as it is sent.
std::vector<int> OpenSockets() {
    std::vector<int> sockets;
    for (int index = 0; index < Sockets; ++index) {
        const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_in anywhere{AF_INET, 0, {htonl(INADDR_ANY)}, {}};
        if (handle < 0 || bind(handle, reinterpret_cast<const sockaddr*>(&anywhere), sizeof anywhere) != 0)
            Fail("cannot open a UDP socket");
        sockets.push_back(handle);
    }
    return sockets;
}

in_addr SourceOf(long sent, ConnectFlood::Forged from) {
    if (from == ConnectFlood::Forged::Players) return {htonl(INADDR_LOOPBACK)};
    // 127.100.0.0 onwards, far from the addresses that games and tests use.
    const auto index = static_cast<uint32_t>(sent % OtherAddresses);
    return {htonl((127u << 24) + (100u << 16) + index)};
}

void SendFrom(int socket, in_addr source, const sockaddr_in& target, const Request& request) {
    iovec data{const_cast<Request*>(&request), sizeof request};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{const_cast<sockaddr_in*>(&target), sizeof target, &data, 1, control, sizeof control, 0};
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_spec_dst = source;
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    // The answers are left unread: the socket's buffer fills, and the system throws the rest away.
    sendmsg(socket, &message, 0);
}

void Flood(int port, int bytesPerSecond, ConnectFlood::Forged from, const std::stop_token& stop) {
    const std::vector<int> sockets = OpenSockets();
    const sockaddr_in target{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    std::mt19937 random(port);
    const double perSecond = static_cast<double>(bytesPerSecond) / sizeof(Request);
    const auto start = Clock::now();
    for (long sent = 0; !stop.stop_requested(); std::this_thread::sleep_for(Tick)) {
        const double due = std::chrono::duration<double>(Clock::now() - start).count() * perSecond;
        for (; sent < due; ++sent) SendFrom(sockets[sent % Sockets], SourceOf(sent, from), target, Forge(random));
    }
    for (const int socket : sockets) close(socket);
}

/// Calls, says hello and makes a room; true once it is in.
bool Join(int port, int number, const std::string& from, Clock::time_point limit) {
    rooms::Endpoint socket = rooms::Endpoint::Connect("127.0.0.1", port, {}, from);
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

ConnectFlood::ConnectFlood(int port, int bytesPerSecond, Forged from)
    : Worker([=](const std::stop_token& stop) { Flood(port, bytesPerSecond, from, stop); }) {}

std::string ConnectFlood::Request(uint32_t seed, uint32_t cookie) {
    std::mt19937 random(seed);
    const auto request = Forge(random, cookie);
    return {reinterpret_cast<const char*>(&request), sizeof request};
}

int JoinsWithin(int port, int tries, std::chrono::milliseconds limit, ConnectFlood::Forged from) {
    int joined = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const std::string address = from == ConnectFlood::Forged::Players ? "127.0.0.1" : LoopbackAddress(attempt);
        joined += Join(port, attempt, address, Clock::now() + limit);
    }
    return joined;
}

}  // namespace kdtool
