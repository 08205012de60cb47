#include "server/rooms/endpoint.h"

#include <gmock/gmock.h>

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

/// Serves the listening end and the callers until each caller has been told how its call went, or for that long.
std::vector<Kinds> Calls(Endpoint& server, std::vector<Endpoint>& callers, std::chrono::milliseconds limit) {
    std::vector<std::optional<Kinds>> outcomes(callers.size());
    for (const auto end = Clock::now() + limit; Clock::now() < end && std::ranges::count(outcomes, std::optional<Kinds>{}) > 0;) {
        server.Poll(1);
        for (size_t index = 0; index < callers.size(); ++index) {
            if (const auto event = callers[index].Poll(0); event && !outcomes[index]) outcomes[index] = event->Kind;
        }
    }
    std::vector<Kinds> kinds;
    for (const auto& outcome : outcomes) kinds.push_back(outcome.value_or(Kinds::Received));  // Received: no answer.
    return kinds;
}

TEST(EndpointTest, AFullEndpointRefusesAtOnceAndTakesTheNextCallerOnceAPlaceIsFree) {
    constexpr int Places = 3;
    Endpoint server = std::move(
        Endpoint::Listen("127.0.0.1", 0, 1, Places, 1024, std::make_shared<const ServerKeys>(ServerKeys::Make())).front());
    std::vector<Endpoint> callers;
    for (int index = 0; index < Places; ++index) callers.push_back(Endpoint::Connect("127.0.0.1", server.Port()));
    EXPECT_THAT(Calls(server, callers, std::chrono::seconds(5)), testing::Each(Kinds::Connected));
    // The callers know before the server does, which hears that they have its answer a moment later.
    int taken = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end && taken < Places;) {
        const auto event = server.Poll(1);
        taken += event && event->Kind == Kinds::Connected;
        for (Endpoint& caller : callers) caller.Poll(0);
    }
    ASSERT_EQ(taken, Places);
    ASSERT_TRUE(server.IsFull());

    std::vector<Endpoint> late;
    late.push_back(Endpoint::Connect("127.0.0.1", server.Port()));
    EXPECT_THAT(Calls(server, late, std::chrono::seconds(5)), testing::ElementsAre(Kinds::Disconnected));
    EXPECT_TRUE(late.front().Refused());

    // A place that is given up, here by the server itself, is the next caller's.
    server.Drop(0);
    EXPECT_FALSE(server.IsFull());
    late.front() = Endpoint::Connect("127.0.0.1", server.Port());
    EXPECT_THAT(Calls(server, late, std::chrono::seconds(5)), testing::ElementsAre(Kinds::Connected));
    EXPECT_FALSE(late.front().Refused());
}

}  // namespace
}  // namespace rooms
