#include "server/rooms/endpoint.h"

#include <gmock/gmock.h>

#include <poll.h>

#include <chrono>
#include <thread>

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

/// A relay's endpoint and a game connected to it.
struct Line {
    Line() {
        bool ends[2] = {};
        const auto limit = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < limit && !(ends[0] && ends[1])) {
            if (client.Poll(1)) ends[0] = true;
            if (server.Poll(1)) ends[1] = true;
        }
    }
    Endpoint server = std::move(
        Endpoint::Listen("127.0.0.1", 0, 1, 4, 1024, std::make_shared<const ServerKeys>(ServerKeys::Make())).front());
    Endpoint client = Endpoint::Connect("127.0.0.1", server.Port());
};

/// Serves the endpoint alone until it tells of an event other than a message, for at most that long.
std::optional<Kinds> NextNews(Endpoint& endpoint, std::chrono::milliseconds limit) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        const std::optional<Endpoint::Event> event = endpoint.Poll(5);
        if (event && event->Kind != Kinds::Received) return event->Kind;
    }
    return {};
}

TEST(EndpointTest, APeerThatFallsSilentIsToldOfAsAwayThenDroppedAndHearsItWhenItWakes) {
    Line line;
    // A quiet line that works is not silent: both ends keep answering the other's pings.
    ServeBoth(line.server, line.client, Kinds::Disconnected, std::chrono::milliseconds(3000));

    // The client stops, as a frozen or killed game does, without a word.
    EXPECT_EQ(NextNews(line.server, std::chrono::milliseconds(limits::SilenceMs * 2)), Kinds::Away);
    EXPECT_EQ(NextNews(line.server, std::chrono::milliseconds(limits::SilenceMs * 2)), Kinds::Disconnected);

    // Going on, it learns at once that it has been dropped.
    EXPECT_TRUE(AwaitEvent(line.client, Kinds::Disconnected, std::chrono::milliseconds(1000)));
}

TEST(EndpointTest, APeerSilentForAFewSecondsGoesOnWhereItWas) {
    Line line;
    EXPECT_EQ(NextNews(line.server, std::chrono::milliseconds(limits::SilenceMs * 2)), Kinds::Away);
    // Woken between the two limits, it was held for what it sent before, and hears what was sent meanwhile.
    line.server.Send(0, "sent while it was away");
    std::optional<std::string> message;
    std::optional<Kinds> news;
    for (const auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end && !(message && news);) {
        if (auto event = line.client.Poll(1)) {
            ASSERT_NE(event->Kind, Kinds::Disconnected);
            if (event->Kind == Kinds::Received) message = event->Bytes;
        }
        if (auto event = line.server.Poll(1); event && !news) news = event->Kind;
    }
    EXPECT_EQ(message, "sent while it was away");
    EXPECT_EQ(news, Kinds::Back);
    ServeBoth(line.server, line.client, Kinds::Disconnected, std::chrono::milliseconds(limits::SilenceMs + 1000));
}

TEST(EndpointTest, AnEndpointThatIsLateItselfTellsOfNobodyForIt) {
    Line line;
    ServeBoth(line.server, line.client, Kinds::Disconnected, std::chrono::milliseconds(500));
    // The relay is held up while the game goes on talking, as on a machine whose cores are all taken. What the game
    // said meanwhile waits in the socket, and is read before anyone is judged.
    for (const auto end = Clock::now() + std::chrono::milliseconds(limits::AwayMs + 1500); Clock::now() < end;) {
        line.client.Send(0, "still here");
        line.client.Poll(50);
    }
    for (const auto end = Clock::now() + std::chrono::milliseconds(limits::SilenceMs); Clock::now() < end;) {
        for (Endpoint* endpoint : {&line.server, &line.client}) {
            const std::optional<Endpoint::Event> event = endpoint->Poll(1);
            ASSERT_FALSE(event && event->Kind != Kinds::Received);
        }
    }
}

/// Whether a datagram waits unread in the endpoint's socket, after up to that long.
bool Waiting(const Endpoint& endpoint, int milliseconds) {
    pollfd socket{.fd = endpoint.Descriptor(), .events = POLLIN};
    return poll(&socket, 1, milliseconds) > 0;
}

TEST(EndpointTest, ACallHalfWayThroughWhenTheRelayIsHeldUpGoesOnOnceItIsBack) {
    Endpoint server = std::move(
        Endpoint::Listen("127.0.0.1", 0, 1, 4, 1024, std::make_shared<const ServerKeys>(ServerKeys::Make())).front());
    Endpoint client = Endpoint::Connect("127.0.0.1", server.Port());
    // The call and its cookie, then the call that brings it back, which the relay answers and takes up.
    for (int step = 0; step < 2; ++step) {
        client.Poll(0);
        for (const auto limit = Clock::now() + std::chrono::seconds(10); !Waiting(client, 0);) {
            ASSERT_LT(Clock::now(), limit) << "the relay did not answer step " << step;
            server.Poll(1);
        }
    }
    // The relay serves on for a moment, the game's answer still to come; then it is held up, for longer than a call
    // may take, while the game goes on.
    for (const auto end = Clock::now() + std::chrono::milliseconds(300); Clock::now() < end;) server.Poll(1);
    bool connected = false;
    for (const auto end = Clock::now() + std::chrono::milliseconds(limits::HandshakeMs + limits::HelloMs);
         Clock::now() < end;) {
        if (const auto event = client.Poll(5)) {
            ASSERT_EQ(event->Kind, Kinds::Connected);
            connected = true;
            client.Send(0, "said once the call was up");
        }
    }
    ASSERT_TRUE(connected);
    // Back, the relay reads what waited for it: the call is not held to the time that the relay was late.
    std::vector<Kinds> kinds;
    std::optional<std::string> message;
    for (const auto limit = Clock::now() + std::chrono::seconds(10); Clock::now() < limit && !message;) {
        if (const auto event = server.Poll(1)) {
            kinds.push_back(event->Kind);
            if (event->Kind == Kinds::Received) message = event->Bytes;
        }
        if (const auto event = client.Poll(0)) {
            ASSERT_NE(event->Kind, Kinds::Disconnected);
        }
    }
    EXPECT_EQ(kinds, (std::vector{Kinds::Connected, Kinds::Received}));
    EXPECT_EQ(message, "said once the call was up");
}

TEST(EndpointTest, EverythingArrivesInOrderWhetherAcknowledgedWithAnAnswerOrAlone) {
    Line line;
    Endpoint other = Endpoint::Connect("127.0.0.1", line.server.Port());
    constexpr int Messages = 300;
    std::vector<std::string> atServer[2], echoed;
    int sent = 0;
    for (const auto limit = Clock::now() + std::chrono::seconds(30);
         Clock::now() < limit && (echoed.size() < Messages || atServer[1].size() < Messages);) {
        if (sent < Messages) {
            // The server answers the first game's messages, and never says a word to the second.
            line.client.Send(0, std::to_string(sent));
            other.Send(0, std::to_string(sent));
            ++sent;
        }
        if (auto event = line.client.Poll(0); event && event->Kind == Kinds::Received) echoed.push_back(event->Bytes);
        other.Poll(0);
        for (auto event = line.server.Poll(1); event; event = line.server.TakePending()) {
            ASSERT_NE(event->Kind, Kinds::Disconnected);
            if (event->Kind != Kinds::Received) continue;
            atServer[event->Peer].push_back(event->Bytes);
            if (event->Peer == 0) line.server.Send(0, event->Bytes);
        }
    }
    std::vector<std::string> expected;
    for (int message = 0; message < Messages; ++message) expected.push_back(std::to_string(message));
    EXPECT_EQ(atServer[0], expected);
    EXPECT_EQ(atServer[1], expected);
    EXPECT_EQ(echoed, expected);
    // Had any acknowledgement been lost, its message would be sent again until the connection gave up.
    for (const auto end = Clock::now() + std::chrono::milliseconds(limits::AcknowledgeMs + 1000); Clock::now() < end;) {
        for (Endpoint* endpoint : {&line.server, &line.client, &other}) {
            const std::optional<Endpoint::Event> event = endpoint->Poll(1);
            ASSERT_FALSE(event && event->Kind == Kinds::Disconnected);
        }
    }
}

/// Serves both until the other end has a message, for at most that long; the message, or nothing.
std::optional<std::string> Deliver(Endpoint& to, Endpoint& other, std::chrono::milliseconds limit) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        if (auto event = to.Poll(1); event && event->Kind == Kinds::Received) return event->Bytes;
        other.Poll(0);
    }
    return {};
}

TEST(EndpointTest, AcknowledgementsGoWithTheAnswerAndAloneOnlyWhenNothingIsSaid) {
    Line line;
    // The opening of the cipher, first.
    line.client.Send(0, "first");
    ASSERT_EQ(Deliver(line.server, line.client, std::chrono::seconds(10)), "first");
    line.server.Send(0, "first");
    ASSERT_EQ(Deliver(line.client, line.server, std::chrono::seconds(10)), "first");

    // Each message is answered as soon as it is read, and each answer at once: every acknowledgement has a message
    // to go with. One goes alone only after a stall long enough for a message to be sent again.
    constexpr int Rounds = 40;
    const uint32_t aloneToClient = line.client.AcknowledgementsAlone(),
                   aloneToServer = line.server.AcknowledgementsAlone();
    for (int round = 0; round < Rounds; ++round) {
        line.client.Send(0, std::to_string(round));
        ASSERT_EQ(Deliver(line.server, line.client, std::chrono::seconds(10)), std::to_string(round));
        line.server.Send(0, std::to_string(round));
        ASSERT_EQ(Deliver(line.client, line.server, std::chrono::seconds(10)), std::to_string(round));
    }
    EXPECT_LE(line.client.AcknowledgementsAlone() - aloneToClient, Rounds / 10u);
    EXPECT_LE(line.server.AcknowledgementsAlone() - aloneToServer, Rounds / 10u);

    // A message that nobody answers is acknowledged alone, once the delay is over: by the first turn after it.
    const uint32_t alone = line.client.AcknowledgementsAlone();
    line.client.Send(0, "unanswered");
    const auto before = Clock::now();
    ASSERT_EQ(Deliver(line.server, line.client, std::chrono::seconds(10)), "unanswered");
    const uint32_t sent = line.server.DatagramsSent();
    line.server.Poll(0);
    if (Clock::now() - before < std::chrono::milliseconds(limits::AcknowledgeDelayMs - 2)) {
        EXPECT_EQ(line.server.DatagramsSent(), sent) << "it was sent before its time";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(limits::AcknowledgeDelayMs + 2));
    line.server.Poll(0);
    EXPECT_GT(line.server.DatagramsSent(), sent);
    for (const auto end = Clock::now() + std::chrono::seconds(5);
         Clock::now() < end && line.client.AcknowledgementsAlone() == alone;) {
        line.client.Poll(1);
    }
    EXPECT_GT(line.client.AcknowledgementsAlone(), alone);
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
