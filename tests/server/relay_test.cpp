#include "server/rooms/relay.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace rooms {
namespace {

enum : PeerId { Ann, Bob, Cy, BobAgain };

class RelayTest : public testing::Test, Relay::Network {
protected:
    void Greet(PeerId peer, const std::string& user, const std::string& secret = "s",
               const std::string& version = "1") {
        Hub.Connected(peer, 0);
        Say(peer, Hello{version, user, user, secret});
        Inbox[peer].clear();
    }

    void Say(PeerId peer, const Request& request) { Hub.Received(peer, EncodeRequest(request), 0); }

    /// Ann and Bob in the running match "M", with one object each.
    void StartMatch() {
        Greet(Ann, "ann");
        Greet(Bob, "bob", "bob's");
        Say(Ann, CreateRoom{"M"});
        Say(Bob, JoinByName{"M"});
        Say(Bob, SetProfile{0, {{"power", 7}}});
        Say(Ann, LoadScene{"Arena"});
        Say(Bob, CreateObject{0, 3, "bob's"});
        Say(Ann, CreateObject{0, 2, "ann's"});
        Inbox.clear();
    }

    /// Takes the next notice, which must be a T.
    template <class T>
    T Next(PeerId peer) {
        const Notice notice = Inbox[peer].at(0);
        Inbox[peer].erase(Inbox[peer].begin());
        return std::get<T>(notice);
    }

    void Send(PeerId peer, std::string bytes) override { Inbox[peer].push_back(DecodeNotice(bytes).value()); }
    void Drop(PeerId peer) override { Dropped.push_back(peer); }

    engine::LogCapture Log;
    std::map<PeerId, std::vector<Notice>> Inbox;
    std::vector<PeerId> Dropped;
    Relay Hub{*this};
    Relay Restarted{*this};  ///< As the server is when it has been started again.
};

TEST_F(RelayTest, ARandomJoinNeedsAVisibleRoomOfEqualPropertiesAndVersion) {
    Greet(Ann, "ann");
    Greet(Bob, "bob");
    Greet(Cy, "cy", "s", "2");
    Say(Ann, CreateRoom{"", true, {{"lobby", 1}}});
    EXPECT_TRUE(Next<Joined>(Ann).Created);

    Say(Cy, JoinRandom{{{"lobby", 1}}});
    Say(Bob, JoinRandom{{{"lobby", 2}}});
    Say(Ann, SetVisible{false});
    Say(Bob, JoinRandom{{{"lobby", 1}}});
    for (const PeerId peer : {Cy, Bob, Bob}) EXPECT_EQ(Next<Refused>(peer).Reason, Refusal::NoRandomRoom);

    Say(Ann, SetVisible{true});
    Say(Bob, JoinRandom{{{"lobby", 1}}});
    EXPECT_EQ(Next<Joined>(Bob).Members.size(), 2u);
    EXPECT_TRUE(Inbox[Ann].empty()) << "Bob has no profile yet";
    Say(Bob, SetProfile{0, {{"power", 7}}});
    EXPECT_EQ(Next<MemberEntered>(Ann).Newcomer.Profile.at("power"), Value(7));
}

TEST_F(RelayTest, OnlyItsOwnerGetsAKeptSeatAndThenTheMatchAgainInOrder) {
    StartMatch();
    Say(Bob, SetRoomProperties{{{"hp", 40}}});
    Say(Bob, CreateObject{0, 5, "short-lived"});
    Say(Bob, DestroyObject{5});
    Inbox.clear();
    Hub.Disconnected(Bob);
    EXPECT_EQ(Next<MemberLeft>(Ann).Seat, 1);
    Say(Ann, RemoteCall{0, 2, "missed"});

    for (const char* user : {"cy", "bob"}) {
        Greet(Cy, user, "a guess");
        Say(Cy, JoinByName{"M"});
        EXPECT_EQ(Next<Refused>(Cy).Reason, Refusal::CannotJoin);
    }

    Greet(BobAgain, "bob", "bob's");
    Say(BobAgain, JoinByName{"M"});
    const auto joined = Next<Joined>(BobAgain);
    EXPECT_EQ(joined.Room.at("hp"), Value(40));
    EXPECT_EQ(joined.LastObject, 5);
    EXPECT_EQ(Next<LoadScene>(BobAgain).Scene, "Arena");
    EXPECT_EQ(Next<CreateObject>(BobAgain).Path, "bob's");
    EXPECT_EQ(Next<CreateObject>(BobAgain).Path, "ann's");
    EXPECT_TRUE(Inbox[BobAgain].empty());
    EXPECT_EQ(Next<MemberEntered>(Ann).Newcomer.UserId, "bob");
}

TEST_F(RelayTest, AQuickReturnReplacesTheOldConnectionAndVoidsWritesAboutHisAbsence) {
    StartMatch();
    Greet(BobAgain, "bob", "bob's");
    Say(BobAgain, JoinByName{"M"});
    EXPECT_THAT(Dropped, testing::ElementsAre(Bob));
    Next<MemberLeft>(Ann);
    Next<MemberEntered>(Ann);
    Say(Ann, SetRoomProperties{{{"bob is here", false}}, false, "bob"});
    EXPECT_TRUE(Inbox[Ann].empty());

    Hub.Disconnected(Ann);
    Hub.Disconnected(BobAgain);
    EXPECT_EQ(Hub.RoomCount(), 0u);
}

TEST_F(RelayTest, ARelayStartedAgainNamesItselfAnewAndNeverGivesARoomTheNameOfOneBefore) {
    Hub.Connected(Ann, 0);
    Say(Ann, Hello{"1", "ann", "ann", "s"});
    const std::string lastRun = Next<Welcome>(Ann).Server;
    Say(Ann, CreateRoom{});
    const std::string lastRoom = Next<Joined>(Ann).Name;

    const auto tell = [&](PeerId peer, const Request& request) {
        Restarted.Received(peer, EncodeRequest(request), 0);
    };
    for (const auto& [peer, user] : {std::pair{Bob, "bob"}, std::pair{Cy, "cy"}}) {
        Restarted.Connected(peer, 0);
        tell(peer, Hello{"1", user, user, "s"});
        EXPECT_NE(Next<Welcome>(peer).Server, lastRun);
    }
    tell(Bob, CreateRoom{});  // A stranger waits for an opponent.
    Next<Joined>(Bob);
    tell(Cy, JoinByName{lastRoom});  // Someone comes back to his match of the last run.
    EXPECT_EQ(Next<Refused>(Cy).Reason, Refusal::CannotJoin);
}

TEST_F(RelayTest, TheFirstOnceOnlyWriteStands) {
    StartMatch();
    Say(Bob, SetRoomProperties{{{"winner", "bob"}}, true});
    Say(Ann, SetRoomProperties{{{"winner", "ann"}}, true});
    Say(Ann, SetRoomProperties{{{"winner", "ann"}}});
    for (const PeerId peer : {Ann, Bob}) {
        EXPECT_EQ(Next<RoomChanged>(peer).Changes.at("winner"), Value("bob"));
        EXPECT_TRUE(Inbox[peer].empty());
    }
}

TEST_F(RelayTest, AClientThatBreaksTheRulesIsDroppedAndOthersPlayOn) {
    StartMatch();
    const std::function<void()> abuses[] = {
        [&] { Hub.Received(Cy, "\xff", 0); },
        [&] {
            Say(Cy, Hello{"1", "again", "", "s"});
        },
        [&] {
            Say(Cy, RemoteCall{0, 0, "x", {NAN}});
        },
        [&] {
            Say(Cy, RemoteCall{0, 0, std::string(LongestText + 1, 'x')});
        },
        [&] {
            Say(Cy, RemoteCall{0, 0, "x", Values(LargestRequest, 1)});
        },
        [&] {
            Say(Cy, CreateObject{0, 3, "another seat's number"});
        },
        [&] {
            for (int i = 1; i < 2000; ++i) Say(Cy, CreateObject{0, 2 * i});
        },
        [&] {
            for (int i = 0; i < 100; ++i) Say(Cy, SetProfile{0, {{std::to_string(i), i}}});
        },
        [&] {
            for (int i = 0; i < 40'000; ++i) Say(Cy, SetVisible{});
        },
    };
    for (const auto& abuse : abuses) {
        Greet(Cy, "cy");
        Say(Cy, CreateRoom{});
        abuse();
        EXPECT_THAT(std::exchange(Dropped, {}), testing::ElementsAre(Cy)) << &abuse - abuses;
    }
    Say(Bob, RemoteCall{0, 3, "still here"});
    EXPECT_EQ(Next<RemoteCall>(Ann).Seat, 1);
    EXPECT_EQ(Hub.RoomCount(), 1u);
}

TEST_F(RelayTest, MutatedMessagesNeverReachTheOtherPlayerMalformed) {
    const Request samples[] = {RemoteCall{0, 3, "call", {1, 2.f, true, "text", engine::Vec3(1), engine::Quat()}},
                               SetRoomProperties{{{"a", 1}, {"b", "text"}}},
                               CreateObject{0, 7, "path", {1}},
                               DestroyObject{2},
                               SetProfile{0, {{"a", 1}}},
                               JoinByName{"M"}};
    engine::RandomStream chance;
    for (int round = 0; round < 3000; ++round) {
        StartMatch();
        std::string bytes = EncodeRequest(samples[round % std::size(samples)]);
        for (int flips = chance.Range(1, 4); flips > 0; --flips)
            bytes[chance.Bits() % bytes.size()] = static_cast<char>(chance.Bits());
        Hub.Received(Bob, bytes, 0);  // Send() throws on a notice that cannot be read.
        ASSERT_THAT(Dropped, testing::Each(Bob));
        Hub.Disconnected(Ann);
        Hub.Disconnected(Bob);
        ASSERT_EQ(Hub.RoomCount(), 0u);
    }
}

}  // namespace
}  // namespace rooms
