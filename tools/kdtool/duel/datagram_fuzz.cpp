// Random and damaged datagrams at a running room server, mixed into the traffic of real clients.

#include <arpa/inet.h>
#include <enet/enet.h>
#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>

#include "kdtool/duel/connect_flood.h"
#include "kdtool/duel/relay_load.h"
#include "kdtool/session.h"
#include "kdtool/subcommand.h"
#include "server/rooms/endpoint.h"
#include "server/rooms/messages.h"

namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Clients = 4;  ///< Two matches.
constexpr int DatagramsPerTick = 10;  ///< Of the fuzzer's own, each millisecond.
constexpr size_t LargestDatagram = 1500;
constexpr size_t KeptDatagrams = 4096;
constexpr int StrangerSockets = 16;
constexpr auto JoinLimit = std::chrono::seconds(2);

sockaddr_in Loopback(int port) {
    return {AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

/// Where a datagram's sum lies, behind its header; none when it is too short to have one.
std::optional<size_t> ChecksumAt(const std::string& bytes) {
    if (bytes.size() < sizeof(uint16_t)) return {};
    uint16_t word;
    std::memcpy(&word, bytes.data(), sizeof word);
    const size_t at = (ntohs(word) & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                              : offsetof(ENetProtocolHeader, sentTime);
    if (bytes.size() < at + sizeof(uint32_t)) return {};
    return at;
}

/// The number that a caller's connection request names its connection by, when the datagram is one.
std::optional<uint32_t> RequestedConnection(const std::string& bytes) {
    const std::optional<size_t> sum = ChecksumAt(bytes);
    const size_t start = sum.value_or(0) + sizeof(uint32_t);
    if (!sum || bytes.size() < start + sizeof(ENetProtocolConnect)) return {};
    if ((bytes[start] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return {};
    uint32_t connection;
    std::memcpy(&connection, bytes.data() + start + offsetof(ENetProtocolConnect, connectID), sizeof connection);
    return connection;
}

/// Sums the datagram again as the relay checks it, so that a damaged one gets past the sum to what lies behind it.
/// The sum is taken with the field holding the connection's number, or 0 for a caller that has none yet.
void Resum(std::string& bytes, uint32_t connection) {
    const std::optional<size_t> at = ChecksumAt(bytes);
    if (!at) return;
    std::memcpy(bytes.data() + *at, &connection, sizeof connection);
    const auto sum = static_cast<uint32_t>(
        crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    std::memcpy(bytes.data() + *at, &sum, sizeof sum);
}

int OpenSocket() {
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in any = Loopback(0);
    if (handle < 0 || bind(handle, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
        Fail("cannot open a UDP socket");
    return handle;
}

/// Stands between the clients and the server, keeps a sample of what passes either way, and sends damaged copies
/// of it to the server: from a client's own socket, so that they reach its connection, or from a stranger's.
class Saboteur {
public:
    Saboteur(int serverPort, uint64_t seed) : Server(Loopback(serverPort)), Random(seed), Front(OpenSocket()) {
        for (int n = 0; n < StrangerSockets; ++n) Strangers.push_back(OpenSocket());
    }
    ~Saboteur() {
        close(Front);
        for (const auto& [client, back] : Backs) close(back);
        for (const int stranger : Strangers) close(stranger);
    }

    int Port() const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(Front, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

    void Turn() {
        std::string bytes;
        sockaddr_in from{};
        while (Read(Front, bytes, from)) {
            const uint16_t client = ntohs(from.sin_port);
            if (!Backs.contains(client)) Backs[client] = OpenSocket();
            if (const std::optional<uint32_t> connection = RequestedConnection(bytes)) Connections[client] = *connection;
            Keep(bytes);
            Write(Backs[client], bytes, Server);
        }
        for (const auto& [client, back] : Backs) {
            while (Read(back, bytes, from)) {
                Keep(bytes);
                Write(Front, bytes, Loopback(client));
            }
        }
        for (int n = 0; n < DatagramsPerTick; ++n) Attack();
    }

    long Sent = 0;

private:
    static bool Read(int socket, std::string& bytes, sockaddr_in& from) {
        bytes.resize(LargestDatagram);
        socklen_t size = sizeof from;
        const ssize_t got = recvfrom(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (got < 0) return false;
        bytes.resize(static_cast<size_t>(got));
        return true;
    }

    static void Write(int socket, const std::string& bytes, const sockaddr_in& to) {
        sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    void Keep(const std::string& bytes) {
        if (Sample.size() < KeptDatagrams) return Sample.push_back(bytes);
        Sample[Random() % KeptDatagrams] = bytes;
    }

    size_t Below(size_t bound) { return bound == 0 ? 0 : Random() % bound; }
    char AnyByte() {
        static constexpr uint8_t telling[] = {0, 1, 0x7F, 0x80, 0xFE, 0xFF};
        return static_cast<char>(Random() % 2 ? telling[Below(std::size(telling))] : Random());
    }

    std::string Damaged() {
        if (Sample.empty() || Random() % 8 == 0) {
            std::string noise(Below(Random() % 4 ? 64 : LargestDatagram), 0);
            for (char& byte : noise) byte = AnyByte();
            return noise;
        }
        std::string bytes = Sample[Below(Sample.size())];
        for (int change = 0, changes = 1 + static_cast<int>(Below(4)); change < changes; ++change) {
            switch (Below(6)) {
                case 0:
                    if (!bytes.empty()) bytes[Below(bytes.size())] ^= static_cast<char>(1 << Below(8));
                    break;
                case 1:
                    if (!bytes.empty()) bytes[Below(bytes.size())] = AnyByte();
                    break;
                case 2: bytes.resize(Below(bytes.size() + 1)); break;
                case 3:
                    for (size_t extra = Below(64); extra > 0; --extra) bytes += AnyByte();
                    break;
                case 4: {  // Another datagram's tail, as if two were spliced.
                    const std::string& other = Sample[Below(Sample.size())];
                    bytes = bytes.substr(0, Below(bytes.size() + 1)) + other.substr(Below(other.size() + 1));
                    break;
                }
                case 5:  // The header, where the peer, session and flags are.
                    for (size_t at = 0; at < std::min<size_t>(4, bytes.size()); ++at) bytes[at] = AnyByte();
                    break;
            }
        }
        return bytes.substr(0, LargestDatagram);
    }

    void Attack() {
        std::string bytes = Damaged();
        int socket = Strangers[Below(Strangers.size())];
        uint32_t connection = 0;
        if (!Backs.empty() && Random() % 4 != 0) {
            const auto& [client, back] = *std::next(Backs.begin(), Below(Backs.size()));
            socket = back;
            connection = Connections[client];
        }
        // Most are summed again, as an attacker would: a bad sum alone stops a datagram at the door.
        if (Random() % 4 != 0) Resum(bytes, Random() % 8 == 0 ? 0 : connection);
        Write(socket, bytes, Server);
        ++Sent;
    }

    sockaddr_in Server;
    std::mt19937_64 Random;
    int Front;
    std::map<uint16_t, int> Backs;  ///< By the port of the client.
    std::map<uint16_t, uint32_t> Connections;  ///< The number of each client's connection, by its port.
    std::vector<int> Strangers;
    std::vector<std::string> Sample;
};

/// A player who keeps playing through the saboteur, and calls again whenever the server drops him.
class Player {
public:
    Player(int port, int number) : Port(port), Number(number) { Call(); }

    void Turn(std::mt19937_64& random) {
        for (auto event = Socket->Poll(0); event; event = Socket->TakePending()) {
            if (event->Kind == rooms::Endpoint::Event::Kinds::Disconnected) {
                ++Dropped;
                return Call();
            }
            if (event->Kind == rooms::Endpoint::Event::Kinds::Connected) Greet();
        }
        if (random() % 4 != 0) return;
        if (random() % 8 == 0) {
            Say(rooms::SetRoomProperties{{{fmt::format("{}Zombie_HP_NOW", random() % 10), int(random() % 100)}}});
        } else {
            Say(rooms::RemoteCall{0, 2, "PVP_Sync_Zombie_Pos", {engine::Vec3(1, 2, 3), engine::Quat()}});
        }
    }

    long Dropped = 0;

private:
    void Call() { Socket.emplace(rooms::Endpoint::Connect("127.0.0.1", Port)); }

    void Greet() {
        const std::string id = fmt::format("player{}", Number), room = fmt::format("room{}", Number / 2);
        Say(rooms::Hello{"fuzz", id, id, id});
        Say(Number % 2 == 0 ? rooms::Request(rooms::CreateRoom{room}) : rooms::JoinByName{room});
    }

    void Say(const rooms::Request& request) { Socket->Send(0, rooms::EncodeRequest(request)); }

    int Port, Number;
    std::optional<rooms::Endpoint> Socket;
};

void FuzzDatagrams(const Invocation& invocation) {
    const double seconds = std::stod(invocation.Values.at("--seconds"));
    ServerProcess server;
    Saboteur saboteur(server.Port(), invocation.Session.Seed);
    std::mt19937_64 random(invocation.Session.Seed);
    std::vector<Player> players;
    for (int number = 0; number < Clients; ++number) players.emplace_back(saboteur.Port(), number);

    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && server.IsRunning()) {
        saboteur.Turn();
        for (Player& player : players) player.Turn(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server.IsRunning()) Fail("the server ended after {} datagrams", saboteur.Sent);
    if (JoinsWithin(server.Port(), 1, JoinLimit) != 1) Fail("the server no longer lets a client in");

    long dropped = 0;
    for (const Player& player : players) dropped += player.Dropped;
    fmt::print("fuzz_datagrams: {} datagrams sent, players dropped {} times, server alive\n", saboteur.Sent, dropped);
}

const Register<Subcommand> subcommand{
    {"fuzz_datagrams",
     "Sends random and damaged datagrams at a room server that real clients are using, then checks that it still serves",
     {{"--seconds", "How long", "10"}},
     FuzzDatagrams}};

}  // namespace
}  // namespace kdtool
