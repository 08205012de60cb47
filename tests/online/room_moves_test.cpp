/*
 * Checks how a room client behaves when the relay it dialled sends it on to another one. The
 * fixture has a second client, Maker, open room "R" on a local relay, while the client under test
 * dials a scripted link that answers its first request after the hello with a move. The client's
 * Follow callback supplies the link to the next relay, and so decides whether the trail ends at
 * the real room, goes on to another move or leads nowhere. Subscribed counters and lists record
 * what the client reported along the way.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "platform/room/client.h"
#include "platform/room/link.h"
#include "support/game_test.h"

namespace {

using platform::RoomClient;
using platform::RoomLink;

/// A relay that says hello and then sends the device on to room `room`, whatever it is asked.
class SendingOn : public RoomLink {
public:
    SendingOn(std::string server, std::string room)
        : Welcome(rooms::EncodeNotice(rooms::Welcome{std::move(server)})),
          Move(rooms::EncodeNotice(rooms::Moved{"10.0.0.2", 7000, "key", std::move(room)})) {}

    // What was asked is ignored; only the number of requests matters to Receive.
    void Send(std::string) override { ++Heard; }
    /// The move answers the first request after the hello.
    std::optional<std::string> Receive() override {
        // The exchange leaves the string empty, which marks the notice as sent, so each goes out
        // once per link.
        if (!Welcome.empty()) return std::exchange(Welcome, {});
        // The first request heard is the hello and the second the join, so the move waits until
        // Heard reaches 2.
        if (Heard > 1 && !Move.empty()) return std::exchange(Move, {});
        return {};
    }
    bool IsLost() override { return false; }

private:
    std::string Welcome, Move;
    int Heard = 0;
};

class RoomMovesTest : public GameTest {
protected:
    // The room has to exist before the client is sent to it, so Maker connects and creates it
    // here, with a Step after each request to carry it through.
    RoomMovesTest() {
        Client.GameVersion = Maker.GameVersion = "1";
        Client.UserId = "mover";
        Maker.UserId = "maker";
        Maker.Dial = [this] { return Elsewhere.Dial(); };
        Maker.Connect();
        Step();
        Maker.CreateRoom({.Name = "R", .Visible = false});
        Step();
        Client.Dial = [] { return std::make_unique<SendingOn>("first", "R"); };
        engine::Object& listener = engine::NewObject("listener");
        Client.Connected.Subscribe(&listener, [this] { ++Connections; });
        Client.Disconnected.Subscribe(&listener, [this] { ++Disconnections; });
        Client.Refused.Subscribe(&listener, [this](rooms::Refusal reason) { Refusals.push_back(reason); });
    }

    // A request, its answer and whatever follows from that take several turns, so both clients are
    // stepped alternately four times.
    void Step() {
        for (int round = 0; round < 4; ++round) {
            Client.Step(engine::Phase::Services);
            Maker.Step(engine::Phase::Services);
        }
    }

    // Declared before the clients, so it is destroyed after them and outlives the links they
    // dialled from it.
    platform::LocalRelay Elsewhere;
    RoomClient Client, Maker;
    std::vector<rooms::Refusal> Refusals;
    std::vector<rooms::Moved> Follows;
    int Connections = 0, Disconnections = 0;
};

TEST_F(RoomMovesTest, ASentOnDeviceJoinsTheRoomThereAsOneConnectionOfTheServerThatHoldsIt) {
    Client.Follow = [this](const rooms::Moved& move) {
        Follows.push_back(move);
        return Elsewhere.Dial();
    };
    Client.Connect();
    Step();
    EXPECT_EQ(Connections, 1);
    Client.JoinRoom("R");
    Step();
    ASSERT_EQ(Follows.size(), 1u);
    EXPECT_EQ(Follows[0].Host, "10.0.0.2");
    EXPECT_EQ(Follows[0].Key, "key");
    ASSERT_TRUE(Client.Room());
    EXPECT_EQ(Client.Room()->Name, "R");
    // Maker is the other player, which shows that this is the room it made and not a new one of
    // the same name.
    EXPECT_TRUE(Client.OtherPlayer());
    EXPECT_EQ(Connections, 1);
    EXPECT_EQ(Disconnections, 0);
    EXPECT_NE(Client.Server(), "first") << "the room's server is the one that counts";
    EXPECT_EQ(Client.Server(), Maker.Server());
}

TEST_F(RoomMovesTest, ADeviceSentOnAndOnGivesUpAndOneWithNowhereToGoEndsItsConnection) {
    // Each link handed out here moves the client once more: the dialled link and the first two
    // followed ones lead to three follows, and the move from the third followed link ends the
    // connection.
    Client.Follow = [this](const rooms::Moved& move) {
        Follows.push_back(move);
        return std::make_unique<SendingOn>("next", "R");
    };
    Client.Connect();
    Step();
    Client.JoinRoom("R");
    Step();
    EXPECT_EQ(Follows.size(), 3u);
    EXPECT_FALSE(Client.IsConnected());
    EXPECT_EQ(Disconnections, 1);

    // Dial makes a new scripted link for this connection, so a move comes again, this time with no
    // callback to follow it.
    Client.Follow = nullptr;
    Client.Connect();
    Step();
    Client.JoinRandomRoom({});
    Step();
    EXPECT_FALSE(Client.IsConnected());
    EXPECT_EQ(Disconnections, 2);
}

/// The room has closed between the search that took it and the join: the search goes on as one that found no room,
/// and a join by name as a name that leads nowhere.
TEST_F(RoomMovesTest, AJoinSentOnToARoomThatHasGoneIsRefusedAsWhatItAskedFor) {
    // The local relay holds only "R", so a join of "gone" there has to fail.
    Client.Dial = [] { return std::make_unique<SendingOn>("first", "gone"); };
    Client.Follow = [this](const rooms::Moved&) { return Elsewhere.Dial(); };
    Client.Connect();
    Step();
    Client.JoinRandomRoom({});
    Step();
    // Connecting again brings a new scripted link, as the earlier one has already spent its single
    // move.
    Client.Connect();
    Step();
    Client.JoinRoom("gone");
    Step();
    EXPECT_THAT(Refusals, testing::ElementsAre(rooms::Refusal::NoRandomRoom, rooms::Refusal::CannotJoin));
    EXPECT_TRUE(Client.IsReady());
}

}  // namespace
