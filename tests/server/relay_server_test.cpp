#include "server/rooms/relay_server.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace rooms {
namespace {

using Clock = std::chrono::steady_clock;
using Kinds = Endpoint::Event::Kinds;

/// A client of a relay on loopback, calling from the address given.
struct Caller {
    explicit Caller(int port, const std::string& from = {}) : Socket(Endpoint::Connect("127.0.0.1", port, {}, from)) {}

    /// Waits up to that long for an event of that kind, keeping the other caller's line alive meanwhile: a client
    /// that answers nothing is dropped as if it had crashed.
    std::optional<Endpoint::Event> Await(Kinds kind, std::chrono::milliseconds limit, Caller* other = nullptr) {
        for (const auto end = Clock::now() + limit; Clock::now() < end;) {
            if (other) other->Socket.Poll(0);
            if (auto event = Socket.Poll(1); event && event->Kind == kind) return event;
        }
        return {};
    }

    void Say(const Request& request) { Socket.Send(0, EncodeRequest(request)); }

    Endpoint Socket;
};

constexpr auto HandshakeTime = std::chrono::milliseconds(1000);
/// A busy machine may be late, never early. Without a deadline the silent connection would last as long as the test.
constexpr auto Early = std::chrono::milliseconds(300), Late = std::chrono::milliseconds(3000);

TEST(RelayServerTest, AConnectionThatSaysNoHelloIsDroppedAndOneThatDoesIsKept) {
    const RelayServer server("127.0.0.1", 0);
    Caller silent(server.Port()), talker(server.Port());
    ASSERT_TRUE(silent.Await(Kinds::Connected, HandshakeTime));
    ASSERT_TRUE(talker.Await(Kinds::Connected, HandshakeTime));
    talker.Say(Hello{"1", "ann", "Ann", "secret"});
    ASSERT_TRUE(talker.Await(Kinds::Received, HandshakeTime)) << "the welcome";

    const auto connected = Clock::now();
    ASSERT_TRUE(silent.Await(Kinds::Disconnected, std::chrono::milliseconds(limits::HelloMs) + Late, &talker));
    EXPECT_GT(Clock::now() - connected, std::chrono::milliseconds(limits::HelloMs) - Early);

    talker.Say(JoinByName{"nowhere"});
    const auto refused = talker.Await(Kinds::Received, HandshakeTime);
    ASSERT_TRUE(refused) << "the talker was dropped too";
    EXPECT_TRUE(std::holds_alternative<Refused>(DecodeNotice(refused->Bytes).value()));
}

TEST(RelayServerTest, OneAddressGetsOnlySoManyConnectionsAndOthersStillGetIn) {
    const RelayServer server("127.0.0.1", 0);
    constexpr int MostFromOne = RelayServer::Lanes * limits::PerAddress;
    std::vector<Caller> crowd;
    for (int n = 0; n < MostFromOne * 2; ++n) crowd.emplace_back(server.Port(), "127.20.0.1");
    Caller other(server.Port(), "127.20.0.2");

    int connected = 0;
    for (const auto end = Clock::now() + HandshakeTime; Clock::now() < end;) {
        for (Caller& caller : crowd) {
            if (auto event = caller.Socket.Poll(0)) connected += event->Kind == Kinds::Connected;
        }
    }
    EXPECT_GE(connected, limits::PerAddress);
    EXPECT_LE(connected, MostFromOne);
    EXPECT_TRUE(other.Await(Kinds::Connected, HandshakeTime));
}

}  // namespace
}  // namespace rooms
