#include "kdtool/duel/bad_network.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <map>

#include "engine/core/random.h"
#include "kdtool/session.h"

namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds Delay{150};  ///< Each way.
constexpr float LossShare = 0.05f;
constexpr size_t LargestPacket = 4096;

sockaddr_in Loopback(int port) {
    return {AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

int OpenSocket() {
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in any = Loopback(0);
    if (bind(handle, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) Fail("cannot open a UDP socket");
    return handle;
}

/// Each client gets a socket of its own toward the server, by which the server tells them apart.
class Forwarder {
public:
    Forwarder(int front, int serverPort, const std::atomic<bool>& spoiled)
        : Front(front), ServerPort(serverPort), Spoiled(spoiled) {}
    ~Forwarder() {
        close(Front);
        for (const auto& [client, back] : Backs) close(back);
    }

    void Turn() {
        std::vector<pollfd> sockets{{Front, POLLIN, 0}};
        for (const auto& [client, back] : Backs) sockets.push_back({back, POLLIN, 0});
        poll(sockets.data(), sockets.size(), 1);

        std::string bytes;
        while (const int client = Read(Front, bytes)) {
            if (!Backs.contains(client)) Backs[client] = OpenSocket();
            Queue(Backs[client], ServerPort, bytes);
        }
        for (const auto& [client, back] : Backs) {
            while (Read(back, bytes)) Queue(Front, client, bytes);
        }
        for (; !Waiting.empty() && Waiting.front().Due <= Clock::now(); Waiting.pop_front()) Send(Waiting.front());
    }

private:
    struct Packet {
        Clock::time_point Due;
        int Socket, Port;
        std::string Bytes;
    };

    /// Gives the sender's port, or 0 when nothing has come.
    static int Read(int socket, std::string& bytes) {
        bytes.resize(LargestPacket);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            recvfrom(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 0) return 0;
        bytes.resize(size);
        return ntohs(from.sin_port);
    }

    static void Send(const Packet& packet) {
        const sockaddr_in to = Loopback(packet.Port);
        sendto(packet.Socket, packet.Bytes.data(), packet.Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
    }

    void Queue(int socket, int port, const std::string& bytes) {
        if (Spoiled && Luck.Value() < LossShare) return;
        Waiting.push_back({Clock::now() + (Spoiled ? Delay : Delay.zero()), socket, port, bytes});
    }

    int Front, ServerPort;
    const std::atomic<bool>& Spoiled;
    std::map<int, int> Backs;
    std::deque<Packet> Waiting;
    engine::RandomStream Luck;
};

}  // namespace

BadNetwork::BadNetwork(int serverPort, const std::atomic<bool>& spoiled) {
    const int front = OpenSocket();
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(front, reinterpret_cast<sockaddr*>(&address), &length);
    OwnPort = ntohs(address.sin_port);
    Worker = std::jthread([front, serverPort, &spoiled](const std::stop_token& stop) {
        Forwarder forwarder(front, serverPort, spoiled);
        while (!stop.stop_requested()) forwarder.Turn();
    });
}

}  // namespace kdtool
