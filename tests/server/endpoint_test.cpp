#include "server/rooms/endpoint.h"

#include <gtest/gtest.h>

#include <chrono>

namespace rooms {
namespace {

using Clock = std::chrono::steady_clock;
using Kinds = Endpoint::Event::Kinds;

/// Serves the endpoint for that long, or until it tells of that kind of event; gives how long it took.
std::optional<Clock::duration> AwaitEvent(Endpoint& endpoint, Kinds kind, std::chrono::milliseconds limit) {
    const auto start = Clock::now();
    while (Clock::now() - start < limit) {
        const std::optional<Endpoint::Event> event = endpoint.Poll(5);
        if (event && event->Kind == kind) return Clock::now() - start;
    }
    return {};
}

/// Serves both for that long, and fails on any event of that kind.
void ServeBoth(Endpoint& one, Endpoint& other, Kinds unwanted, std::chrono::milliseconds span) {
    for (const auto end = Clock::now() + span; Clock::now() < end;) {
        for (Endpoint* endpoint : {&one, &other}) {
            const std::optional<Endpoint::Event> event = endpoint->Poll(1);
            ASSERT_FALSE(event && event->Kind == unwanted);
        }
    }
}

TEST(EndpointTest, APeerThatFallsSilentIsDroppedSoonAndHearsItWhenItWakes) {
    Endpoint server = std::move(
        Endpoint::Listen("127.0.0.1", 0, 1, 4, 1024, std::make_shared<const ServerKeys>(ServerKeys::Make())).front());
    Endpoint client = Endpoint::Connect("127.0.0.1", server.Port());
    for (const auto limit = Clock::now() + std::chrono::seconds(3); Clock::now() < limit;) {
        if (client.Poll(1) || server.Poll(1)) break;
    }

    // A quiet line that works is not silent: both ends keep answering the other's pings.
    ServeBoth(server, client, Kinds::Disconnected, std::chrono::milliseconds(3000));

    // The client stops, as a frozen or killed game does, without a word.
    const auto noticed = AwaitEvent(server, Kinds::Disconnected, std::chrono::milliseconds(5000));
    ASSERT_TRUE(noticed.has_value());
    EXPECT_GT(*noticed, std::chrono::milliseconds(1500));
    EXPECT_LT(*noticed, std::chrono::milliseconds(3500));

    // Going on, it learns at once that it has been dropped.
    EXPECT_TRUE(AwaitEvent(client, Kinds::Disconnected, std::chrono::milliseconds(1000)));
}

}  // namespace
}  // namespace rooms
