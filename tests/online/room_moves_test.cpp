#include <deque>

#include "engine/scene/object.h"
#include "platform/room/client.h"
#include "platform/room/link.h"
#include "support/game_test.h"

namespace {

using platform::RoomClient;
using platform::RoomLink;

/// A relay that says hello and then sends the device on, whatever it is asked; it keeps what it is sent.
class SendingOn : public RoomLink {
public:
    SendingOn(std::string server, std::vector<std::string>& sent)
        : Sent(sent), Notices{rooms::EncodeNotice(rooms::Welcome{std::move(server)}),
                              rooms::EncodeNotice(rooms::Moved{"10.0.0.2", 7000, "key", "R"})} {}

    void Send(std::string bytes) override { Sent.push_back(std::move(bytes)); }
    std::optional<std::string> Receive() override {
        if (Notices.empty()) return {};
        std::string first = std::move(Notices.front());
        Notices.pop_front();
        return first;
    }
    bool IsLost() override { return false; }

private:
    std::vector<std::string>& Sent;
    std::deque<std::string> Notices;
};

class RoomMovesTest : public GameTest {
protected:
    RoomMovesTest() {
        Client.GameVersion = Maker.GameVersion = "1";
        Client.UserId = "mover";
        Maker.UserId = "maker";
        Maker.Dial = [this] { return Elsewhere.Dial(); };
        Maker.Connect();
        Step();
        Maker.CreateRoom({.Name = "R", .Visible = false});
        Step();
        Client.Dial = [this] { return std::make_unique<SendingOn>("first", SentFirst); };
        engine::Object& listener = engine::NewObject("listener");
        Client.Connected.Subscribe(&listener, [this] { ++Connections; });
        Client.Disconnected.Subscribe(&listener, [this] { ++Disconnections; });
    }

    void Step() {
        for (int round = 0; round < 4; ++round) {
            Client.Step(engine::Phase::Services);
            Maker.Step(engine::Phase::Services);
        }
    }

    platform::LocalRelay Elsewhere;
    RoomClient Client, Maker;
    std::vector<std::string> SentFirst;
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
    ASSERT_EQ(Follows.size(), 1u);
    EXPECT_EQ(Follows[0].Host, "10.0.0.2");
    EXPECT_EQ(Follows[0].Key, "key");
    ASSERT_TRUE(Client.Room());
    EXPECT_EQ(Client.Room()->Name, "R");
    EXPECT_TRUE(Client.OtherPlayer());
    EXPECT_EQ(Connections, 1);
    EXPECT_EQ(Disconnections, 0);
    EXPECT_NE(Client.Server(), "first") << "the room's server is the one that counts";
    EXPECT_EQ(Client.Server(), Maker.Server());
}

TEST_F(RoomMovesTest, ADeviceSentOnAndOnGivesUpAndOneWithNowhereToGoEndsItsConnection) {
    Client.Follow = [this](const rooms::Moved& move) {
        Follows.push_back(move);
        return std::make_unique<SendingOn>("next", SentFirst);
    };
    Client.Connect();
    Step();
    EXPECT_EQ(Follows.size(), 3u);
    EXPECT_FALSE(Client.IsConnected());
    EXPECT_EQ(Disconnections, 1);

    Client.Follow = nullptr;
    Client.Connect();
    Step();
    EXPECT_FALSE(Client.IsConnected());
    EXPECT_EQ(Disconnections, 2);
}

}  // namespace
