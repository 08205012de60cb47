#include "server/cluster/redis_directory.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "engine/core/log.h"
#include "server/rooms/relay.h"
#include "support/private_redis.h"

namespace rooms {
namespace {

/// Three relays of one world, each as a server holds it, sharing a Redis of their own. Peers are numbered apart for
/// each relay, and what each relay sends is kept by peer.
class WorldTest : public testing::Test {
protected:
    struct Server : Relay::Network {
        explicit Server(const std::string& redis, int number)
            : World(cluster::RedisDirectory::Open(redis)), Hub(*this, World) {
            World->Start({"10.0.0.1", 7000 + number, fmt::format("key{}", number)});
        }
        void Send(PeerId peer, std::string bytes) override { Inbox[peer].push_back(DecodeNotice(bytes).value()); }
        void Drop(PeerId peer) override { Dropped.push_back(peer); }

        std::shared_ptr<cluster::RedisDirectory> World;
        Relay Hub;
        std::map<PeerId, std::vector<Notice>> Inbox;
        std::vector<PeerId> Dropped;
    };

    /// A new connection of that user to that server, welcomed.
    PeerId Greet(int server, const std::string& user, const std::string& secret = "s") {
        const PeerId peer = ++LastPeer;
        Servers[server]->Hub.Connected(peer, Clock, fmt::format("10.1.0.{}", peer));
        Say(server, peer, Hello{"1", user, user, secret});
        Next<Welcome>(server, peer);
        return peer;
    }

    void Say(int server, PeerId peer, const Request& request) {
        Servers[server]->Hub.Received(peer, EncodeRequest(request), Clock);
    }

    /// Why the request was refused.
    Refusal RefusalOf(int server, PeerId peer, const Request& request) {
        Say(server, peer, request);
        return Next<Refused>(server, peer).Reason;
    }

    /// A new player who makes a room: his connection and the room's name.
    std::pair<PeerId, std::string> Opens(int server, const std::string& user, const CreateRoom& request) {
        const PeerId peer = Greet(server, user, user + "'s");
        Say(server, peer, request);
        return {peer, Next<Joined>(server, peer).Name};
    }

    template <class T>
    T Next(int server, PeerId peer) {
        std::vector<Notice>& inbox = Servers[server]->Inbox[peer];
        EXPECT_FALSE(inbox.empty()) << "nothing for peer " << peer << " of server " << server;
        if (inbox.empty()) return {};
        const Notice notice = inbox.front();
        inbox.erase(inbox.begin());
        EXPECT_TRUE(std::holds_alternative<T>(notice)) << "another notice, number " << notice.index();
        return std::holds_alternative<T>(notice) ? std::get<T>(notice) : T{};
    }

    /// Follows a move as the game does: a new connection to the server named, and a join by the room's name there.
    PeerId Follow(const Moved& move, const std::string& user, const std::string& secret = "s") {
        const int server = move.Port - 7000;
        if (server < 0 || server >= 3) {
            ADD_FAILURE() << "sent to a server that is not of the world: port " << move.Port;
            return 0;
        }
        EXPECT_EQ(move.Key, fmt::format("key{}", server));
        const PeerId peer = Greet(server, user, secret);
        Say(server, peer, JoinByName{move.Room});
        return peer;
    }

    void Stop(int server) { Servers[server].reset(); }

    std::optional<PrivateRedis> Redis{std::in_place};
    engine::LogCapture Log;
    double Clock = 0;
    PeerId LastPeer = 0;
    std::unique_ptr<Server> Servers[3] = {std::make_unique<Server>(Redis->Address(), 0),
                                          std::make_unique<Server>(Redis->Address(), 1),
                                          std::make_unique<Server>(Redis->Address(), 2)};
};

const Properties Lobby = {{"ePvpLobbyType", 1}};

TEST_F(WorldTest, ASearcherIsSentToTheOpenRoomOfAnotherServerAndTakesItsSeatAlone) {
    const std::string room = Opens(0, "ann", CreateRoom{"", true, Lobby}).second;

    const PeerId other = Greet(1, "other");
    EXPECT_EQ(RefusalOf(1, other, JoinRandom{{{"ePvpLobbyType", 2}}}), Refusal::NoRandomRoom);

    const PeerId bob = Greet(1, "bob");
    Say(1, bob, JoinRandom{Lobby});
    const Moved move = Next<Moved>(1, bob);
    EXPECT_EQ(move.Room, room);
    EXPECT_EQ(move.Host, "10.0.0.1");

    // Taken: nobody else is sent there, nor let in on its own server by a random join or by its name.
    const PeerId cy = Greet(2, "cy");
    EXPECT_EQ(RefusalOf(2, cy, JoinRandom{Lobby}), Refusal::NoRandomRoom);
    const PeerId dan = Greet(0, "dan");
    EXPECT_EQ(RefusalOf(0, dan, JoinRandom{Lobby}), Refusal::NoRandomRoom);
    EXPECT_EQ(RefusalOf(0, dan, JoinByName{room}), Refusal::CannotJoin);
    EXPECT_EQ(Follow(move, "bob", "another secret"), LastPeer);
    EXPECT_EQ(Next<Refused>(0, LastPeer).Reason, Refusal::CannotJoin) << "the seat is Bob's, with his secret";

    const PeerId bobThere = Follow(move, "bob");
    const Joined joined = Next<Joined>(0, bobThere);
    EXPECT_EQ(joined.Name, room);
    EXPECT_EQ(joined.Members.size(), 2u);
    EXPECT_EQ(joined.Seat, 1);

    // A kept seat is taken once.
    const PeerId bobAgain = Follow(move, "bob");
    EXPECT_EQ(Next<Refused>(0, bobAgain).Reason, Refusal::CannotJoin);
}

// Two searches that begin at the same moment each find no room, and each then makes one: the second maker is let
// into the first one's room instead, on its server or on his own, and nobody waits alone.
TEST_F(WorldTest, TwoSearchersWhoEachFoundNoRoomMeetInTheFirstOnesRoom) {
    for (const int second : {1, 0}) {
        const PeerId ann = Greet(0, "ann");
        const PeerId bob = Greet(second, "bob");
        EXPECT_EQ(RefusalOf(0, ann, JoinRandom{Lobby}), Refusal::NoRandomRoom);
        EXPECT_EQ(RefusalOf(second, bob, JoinRandom{Lobby}), Refusal::NoRandomRoom);
        Say(0, ann, CreateRoom{"", true, Lobby});
        const Joined made = Next<Joined>(0, ann);
        EXPECT_TRUE(made.Created);
        Say(second, bob, CreateRoom{"", true, Lobby});
        PeerId bobThere = bob;
        if (second != 0) bobThere = Follow(Next<Moved>(second, bob), "bob");
        const Joined joined = Next<Joined>(0, bobThere);
        EXPECT_FALSE(joined.Created) << "on server " << second;
        EXPECT_EQ(joined.Name, made.Name);
        EXPECT_EQ(joined.Members.size(), 2u);

        // The room is full now: a third searcher makes a room of his own, and it is offered to the next.
        const auto [cy, third] = Opens(2, "cy", CreateRoom{"", true, Lobby});
        EXPECT_NE(third, made.Name);
        const PeerId dan = Greet(1, "dan");
        Say(1, dan, JoinRandom{Lobby});
        EXPECT_EQ(Next<Moved>(1, dan).Room, third);
    }
}

TEST_F(WorldTest, ASeatKeptInARoomThatHasClosedToSearchesIsNotGiven) {
    const auto [ann, room] = Opens(0, "ann", CreateRoom{"", true, Lobby});
    const PeerId bob = Greet(1, "bob");
    Say(1, bob, JoinRandom{Lobby});
    const Moved move = Next<Moved>(1, bob);
    Say(0, ann, SetVisible{false});
    EXPECT_EQ(Next<Refused>(0, Follow(move, "bob")).Reason, Refusal::CannotJoin);
}

TEST_F(WorldTest, ASearcherOnTheRoomsOwnServerTakesItThereAndItIsOfferedNoMore) {
    Opens(2, "ann", CreateRoom{"", true, Lobby});
    const PeerId bob = Greet(2, "bob");
    Say(2, bob, JoinRandom{Lobby});
    EXPECT_EQ(Next<Joined>(2, bob).Members.size(), 2u);
    const PeerId cy = Greet(0, "cy");
    EXPECT_EQ(RefusalOf(0, cy, JoinRandom{Lobby}), Refusal::NoRandomRoom);
}

TEST_F(WorldTest, AFriendCodeIsOneRoomInTheWorldFoundFromAnyServerUntilItCloses) {
    const PeerId ann = Opens(0, "ann", CreateRoom{"K3Y9ZZ", false, Lobby}).first;
    const PeerId cy = Greet(2, "cy");
    EXPECT_EQ(RefusalOf(2, cy, CreateRoom{"K3Y9ZZ", false, Lobby}), Refusal::CannotCreate);

    const PeerId bob = Greet(1, "bob");
    Say(1, bob, JoinByName{"K3Y9ZZ"});
    const PeerId bobThere = Follow(Next<Moved>(1, bob), "bob");
    EXPECT_EQ(Next<Joined>(0, bobThere).Members.size(), 2u);

    Servers[0]->Hub.Disconnected(ann);
    Servers[0]->Hub.Disconnected(bobThere);
    EXPECT_EQ(RefusalOf(2, cy, JoinByName{"K3Y9ZZ"}), Refusal::CannotJoin);
    Say(2, cy, CreateRoom{"K3Y9ZZ", false, Lobby});
    EXPECT_TRUE(Next<Joined>(2, cy).Created);
}

TEST_F(WorldTest, AKeptSeatIsFoundFromAnyServerAndARoomOfAServerThatIsGoneFromNone) {
    const auto [ann, room] = Opens(1, "ann", CreateRoom{"", true, Lobby});
    Say(1, ann, SetRoomProperties{{{"Area_A", "ann"}}, true});
    const PeerId bob = Greet(0, "bob", "bob's");
    Say(0, bob, JoinRandom{Lobby});
    const PeerId bobThere = Follow(Next<Moved>(0, bob), "bob", "bob's");
    Next<Joined>(1, bobThere);
    Say(1, bobThere, SetProfile{0, {{"Char_Power", 7}}});
    Say(1, ann, LoadScene{"Arena"});
    ASSERT_TRUE(Servers[1]->Dropped.empty());

    // Bob's connection breaks; he comes back through another server.
    Servers[1]->Hub.Disconnected(bobThere);
    const PeerId back = Greet(2, "bob", "bob's");
    Say(2, back, JoinByName{room});
    const PeerId backThere = Follow(Next<Moved>(2, back), "bob", "bob's");
    EXPECT_EQ(Next<Joined>(1, backThere).Seat, 1);
    const PeerId guess = Greet(2, "eve");
    Say(2, guess, JoinByName{room});
    const PeerId eveThere = Follow(Next<Moved>(2, guess), "eve");
    EXPECT_EQ(Next<Refused>(1, eveThere).Reason, Refusal::CannotJoin);

    Stop(1);
    const PeerId late = Greet(0, "bob", "bob's");
    EXPECT_EQ(RefusalOf(0, late, JoinByName{room}), Refusal::CannotJoin);
}

TEST_F(WorldTest, WithoutRedisEachServerServesItsOwnRooms) {
    Redis.reset();
    const PeerId ann = Greet(0, "ann");
    Say(0, ann, CreateRoom{"", true, Lobby});
    Next<Joined>(0, ann);
    Say(0, ann, LeaveRoom{});
    Next<Left>(0, ann);
    Say(0, ann, CreateRoom{"FR1END", false, Lobby});
    Next<Joined>(0, ann);
    const PeerId bob = Greet(0, "bob");
    Say(0, bob, JoinByName{"FR1END"});
    EXPECT_EQ(Next<Joined>(0, bob).Members.size(), 2u);
    const PeerId cy = Greet(1, "cy");
    EXPECT_EQ(RefusalOf(1, cy, JoinByName{"FR1END"}), Refusal::CannotJoin);

    // Two searchers of one server who each found no room still meet.
    const PeerId dan = Greet(1, "dan");
    Say(1, cy, CreateRoom{"", true, Lobby});
    const Joined made = Next<Joined>(1, cy);
    Say(1, dan, CreateRoom{"", true, Lobby});
    EXPECT_EQ(Next<Joined>(1, dan).Name, made.Name);
}

}  // namespace
}  // namespace rooms
