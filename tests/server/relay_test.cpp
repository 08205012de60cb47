/*
 * Drives a Relay without sockets or real time: the fixture is its network, and the tests look at
 * the notices and drops that come back. Say encodes a request and hands it to Hub, which answers
 * through Send and Drop into Inbox and Dropped. Next takes notices in the order they came, so a
 * row of Next calls asserts that order, and an unread notice gets in the way of the next check.
 * Time is the Clock field, which a test moves by hand. StartMatch and EndMatch set up and tear
 * down the two-player match that many tests share.
 */
#include "server/rooms/relay.h"

#include <gmock/gmock.h>

#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "server/rooms/rules.h"

namespace rooms {
namespace {

// BobAgain is a second connection of the user "bob", so his return can overlap the old connection
// or follow it.
enum : PeerId { Ann, Bob, Cy, BobAgain };

// The base is private, so only code inside the class can hand *this to the relays as their
// network. Hub and Restarted therefore write to the same Inbox and Dropped.
class RelayTest : public testing::Test, Relay::Network {
protected:
    // The secret has to match when a user comes back for a kept seat, which is why Bob greets with
    // "bob's" wherever he will return.
    void Greet(PeerId peer, const std::string& user, const std::string& secret = "s", const std::string& version = "1",
               const std::string& address = "10.0.0.1") {
        Hub.Connected(peer, Clock, address);
        Say(peer, Hello{version, user, user, secret});
        // Drops the welcome so that Next starts with the test's own notices. Anything else still
        // waiting for this peer is lost as well.
        Inbox[peer].clear();
    }

    // Goes through the encoding, so the relay sees bytes, as it would from a client.
    void Say(PeerId peer, const Request& request) { Hub.Received(peer, EncodeRequest(request), Clock); }
    void Write(PeerId peer, const std::string& key, const Value& value) {
        Say(peer, SetRoomProperties{{{key, value}}});
    }

    /// Ann and Bob in the running match "M", Ann on side A, with one object each and a zombie of Bob's.
    void StartMatch() {
        // The order counts: Ann has to take side A before she loads the scene, or the match does
        // not begin.
        Greet(Ann, "ann");
        Greet(Bob, "bob", "bob's");
        Say(Ann, CreateRoom{"M"});
        Write(Ann, "Area_A", "ann");
        Say(Bob, JoinByName{"M"});
        // Until Bob has a profile, Ann is not told that he entered.
        Say(Bob, SetProfile{0, {{"Char_Power", 7}}});
        Say(Ann, LoadScene{"Arena"});
        // Object numbers show the seat: Bob in seat 1 uses odd ones, 3 and 5, and Ann in seat 0
        // uses the even 2.
        Say(Bob, CreateObject{0, 3, "bob's"});
        Say(Ann, CreateObject{0, 2, "ann's"});
        // The first argument, 100000, is the number in this zombie's property keys, such as
        // 100000Zombie_HP_NOW. A key with a number that no zombie has is refused.
        Say(Bob, CreateObject{0, 5, "4_Zombie_Prefab/Zombie_Walker", {100000, 2, 1, 0}});
        Inbox.clear();
    }

    // Has to work after a drop too, so it reports both players as disconnected whether or not the
    // relay has dropped one of them already.
    void EndMatch() {
        Hub.Disconnected(Ann);
        Hub.Disconnected(Bob);
        // A failure here leaves only this method: the clearing below is skipped and the calling
        // test runs on.
        ASSERT_EQ(Hub.RoomCount(), 0u);
        Inbox.clear();
        Dropped.clear();
    }

    /// Takes the next notice, which must be a T.
    template <class T>
    T Next(PeerId peer) {
        // Throws when nothing has come, and std::get throws on another kind of notice; either
        // fails the test. The notice is taken out first, so it is gone even if its kind was wrong.
        const Notice notice = Inbox[peer].at(0);
        Inbox[peer].erase(Inbox[peer].begin());
        return std::get<T>(notice);
    }

    // An unreadable notice makes value() throw, so every test also checks that what the relay
    // sends can be decoded. Only this side takes the lock; a test with threads has to join them
    // before it reads Inbox.
    void Send(PeerId peer, std::string bytes) override {
        const std::lock_guard lock(InboxGuard);  // Rooms may be served by several threads at once.
        Inbox[peer].push_back(DecodeNotice(bytes).value());
    }
    // Only records the peer. Disconnected does not follow by itself; a test calls it where it
    // matters.
    void Drop(PeerId peer) override { Dropped.push_back(peer); }

    // In the unit of RejoinWait and LongestLoad. It stands still unless a test moves it, so
    // requests in a row happen at the same instant.
    double Clock = 0;
    engine::LogCapture Log;
    std::mutex InboxGuard;
    std::map<PeerId, std::vector<Notice>> Inbox;
    std::vector<PeerId> Dropped;
    // Declared after Inbox and Dropped, so these exist before the relays and outlive them.
    Relay Hub{*this};
    Relay Restarted{*this};  ///< As the server is when it has been started again.
};

// Three joins fail for one reason each: Cy has version 2, Bob asks for lobby type 2, and then the
// room is hidden. With the room visible again, Bob's matching request gets in.
TEST_F(RelayTest, ARandomJoinNeedsAVisibleRoomOfEqualPropertiesAndVersion) {
    Greet(Ann, "ann");
    Greet(Bob, "bob");
    Greet(Cy, "cy", "s", "2");
    Say(Ann, CreateRoom{"", true, {{"ePvpLobbyType", 1}}});
    EXPECT_TRUE(Next<Joined>(Ann).Created);

    Say(Cy, JoinRandom{{{"ePvpLobbyType", 1}}});
    Say(Bob, JoinRandom{{{"ePvpLobbyType", 2}}});
    Say(Ann, SetVisible{false});
    Say(Bob, JoinRandom{{{"ePvpLobbyType", 1}}});
    // Bob is listed twice, once for the wrong property and once for the hidden room.
    for (const PeerId peer : {Cy, Bob, Bob}) EXPECT_EQ(Next<Refused>(peer).Reason, Refusal::NoRandomRoom);

    Say(Ann, SetVisible{true});
    Say(Bob, JoinRandom{{{"ePvpLobbyType", 1}}});
    // The newcomer is counted among the members he is told of.
    EXPECT_EQ(Next<Joined>(Bob).Members.size(), 2u);
    EXPECT_TRUE(Inbox[Ann].empty()) << "Bob has no profile yet";
    Say(Bob, SetProfile{0, {{"Char_Power", 7}}});
    EXPECT_EQ(Next<MemberEntered>(Ann).Newcomer.Profile.at("Char_Power"), Value(7));
}

TEST_F(RelayTest, OnlyItsOwnerGetsAKeptSeatAndThenTheMatchAgainInOrder) {
    StartMatch();
    Write(Bob, "AREA_BPlayer_HP_Now", 40);
    // Made and removed before he leaves: number 7 must not come back as an object, yet it must
    // still count as the last number he used.
    Say(Bob, CreateObject{0, 7, "short-lived"});
    Say(Bob, DestroyObject{7});
    Inbox.clear();
    Hub.Disconnected(Bob);
    EXPECT_EQ(Next<MemberLeft>(Ann).Seat, 1);
    // Calls are not kept for an absent player; the empty inbox at the end shows that this one is
    // not replayed.
    Say(Ann, RemoteCall{0, 2, "missed"});

    // First a stranger, then Bob's own name with a wrong secret. Both get the same refusal.
    for (const char* user : {"cy", "bob"}) {
        Greet(Cy, user, "a guess");
        Say(Cy, JoinByName{"M"});
        EXPECT_EQ(Next<Refused>(Cy).Reason, Refusal::CannotJoin);
    }

    Greet(BobAgain, "bob", "bob's");
    Say(BobAgain, JoinByName{"M"});
    const auto joined = Next<Joined>(BobAgain);
    EXPECT_EQ(joined.Room.at("AREA_BPlayer_HP_Now"), Value(40));
    EXPECT_EQ(joined.LastObject, 7);
    // After the room's state come the scene and then the living objects in the order they were
    // made, 3, 2, 5, not by number. His own are among them, since his new connection has none.
    EXPECT_EQ(Next<LoadScene>(BobAgain).Scene, "Arena");
    EXPECT_EQ(Next<CreateObject>(BobAgain).Path, "bob's");
    EXPECT_EQ(Next<CreateObject>(BobAgain).Path, "ann's");
    EXPECT_EQ(Next<CreateObject>(BobAgain).Object, 5);
    EXPECT_TRUE(Inbox[BobAgain].empty());
    // He sent no profile this time, yet Ann hears of him at once: the profile he set before
    // leaving is kept with the seat.
    EXPECT_EQ(Next<MemberEntered>(Ann).Newcomer.UserId, "bob");
}

// Writes random subsets of one zombie's keys and keeps a plain map beside them, where the last
// write of a key wins. The room given to the returning Bob must equal that map.
TEST_F(RelayTest, SavesOfOverlappingKeysLeaveTheRoomAsIfEachKeyWereWrittenAlone) {
    StartMatch();
    const Properties all = ZombieState(100000);
    Properties expected;
    // A fixed seed gives the same subsets in each run.
    std::mt19937 pick(7);
    for (int save = 1; save <= 60; ++save) {
        SetRoomProperties write;
        for (const auto& [key, kind] : all) {
            if (pick() % 3 != 0) continue;  // Some keys in each save, new ones among the known.
            // Gives each key a value of the type it already has, since another type would get Bob
            // dropped. For save 2 a text becomes "2", a bool true and a rotation (1, 0, 0, 2), so
            // a stale value shows up as a difference.
            write.Changes[key] = std::visit(
                [save](auto same) -> Value {
                    using Kind = decltype(same);
                    const auto number = static_cast<float>(save);
                    if constexpr (std::is_same_v<Kind, std::string>) return std::to_string(save);
                    else if constexpr (std::is_same_v<Kind, bool>) return save % 2 == 0;
                    else if constexpr (std::is_same_v<Kind, engine::Quat>) return engine::Quat(1, 0, 0, number);
                    else return Kind(number);
                },
                kind);
        }
        for (const auto& [key, value] : write.Changes) expected[key] = value;
        Say(Bob, write);
    }
    // Had a save been refused, Bob would be out and the comparison below would say nothing about
    // merging.
    ASSERT_TRUE(Dropped.empty());
    Hub.Disconnected(Bob);
    Greet(BobAgain, "bob", "bob's");
    Say(BobAgain, JoinByName{"M"});
    Properties zombie = Next<Joined>(BobAgain).Room;
    // The room also holds keys such as Area_A, which have no place in the comparison.
    std::erase_if(zombie, [&](const auto& entry) { return !all.contains(entry.first); });
    EXPECT_EQ(zombie, expected);
}

// Here the new connection joins while the old one still counts as connected, as when a client
// restarts before its old line times out.
TEST_F(RelayTest, AQuickReturnReplacesTheOldConnectionAndVoidsWritesAboutHisAbsence) {
    StartMatch();
    Greet(BobAgain, "bob", "bob's");
    Say(BobAgain, JoinByName{"M"});
    EXPECT_THAT(Dropped, testing::ElementsAre(Bob));
    Next<MemberLeft>(Ann);
    Next<MemberEntered>(Ann);
    // The last member names the user whose absence the write is about. Bob is back by now, so the
    // write is void, and Ann is not even told of it as its writer.
    Say(Ann, SetRoomProperties{{{"bob_InGame_Check", false}}, false, "bob"});
    EXPECT_TRUE(Inbox[Ann].empty());

    Hub.Disconnected(Ann);
    Hub.Disconnected(BobAgain);
    // The old connection was never reported as disconnected, yet it does not keep the room alive.
    EXPECT_EQ(Hub.RoomCount(), 0u);
}

// Ann speaks to Hub and the others to Restarted, so the shared Inbox keeps the two runs apart by
// peer.
TEST_F(RelayTest, ARelayStartedAgainNamesItselfAnewAndNeverGivesARoomTheNameOfOneBefore) {
    Hub.Connected(Ann, 0);
    Say(Ann, Hello{"1", "ann", "ann", "s"});
    const std::string lastRun = Next<Welcome>(Ann).Server;
    Say(Ann, CreateRoom{});
    const std::string lastRoom = Next<Joined>(Ann).Name;

    // Does for Restarted what Say does for Hub.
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
    // If names started over with each run, Cy would land in the stranger's new room instead of
    // being refused.
    tell(Cy, JoinByName{lastRoom});  // Someone comes back to his match of the last run.
    EXPECT_EQ(Next<Refused>(Cy).Reason, Refusal::CannotJoin);
}

// Each row is one write in a fresh match. The kind of value counts as well as the writer: Bob may
// set his AREA_B health to 5 but not to "5", and a zombie's health to 3 but not to 3.f.
TEST_F(RelayTest, EachKeyHasItsWriterAndItsKindOfValue) {
    // Taken reaches the other player, Skipped is ignored without penalty, and Refused gets the
    // writer dropped. Inside this test the last name hides the notice type Refused.
    enum Outcome { Taken, Skipped, Refused };
    const struct {
        PeerId Writer;
        std::string Key;
        Value Written;
        Outcome Expected;
    } cases[] = {
        {Bob, "AREA_BPlayer_HP_Now", 5, Taken},
        {Ann, "AREA_APVP_Kill_Point_Acc", 2.5f, Taken},
        {Bob, "AREA_APlayer_HP_Now", 0, Refused},
        {Ann, "AREA_BZombie_ID", 100003, Refused},
        {Bob, "AREA_BPlayer_HP_Now", "5", Refused},
        {Bob, "bob_InGame_Check", true, Taken},
        {Bob, "ann_InGame_Check", false, Skipped},
        {Bob, "ann_InGame_Check", true, Refused},
        {Bob, "annFirst_Join_Check", true, Refused},
        {Bob, "cyFirst_Join_Check", true, Refused},
        {Bob, "bobFirst_Join_Check", true, Taken},
        {Bob, "PvpMapIDX", 2, Refused},
        {Ann, "PvpMapIDX", 2, Refused},
        {Bob, "Area_A", "bob", Skipped},
        {Bob, "PVP_End_Check", true, Skipped},
        {Bob, "Game_Win_ID", "bob", Skipped},
        {Bob, "Game_Win_ID", "cy", Refused},
        {Ann, "Game_Win_ID", "bob", Taken},
        {Bob, "100000Zombie_HP_NOW", 3, Taken},
        {Ann, "100000Zombie_Position", engine::Vec3(1), Taken},
        {Bob, "7Zombie_HP_NOW", 3, Refused},
        {Bob, "100000Zombie_HP_NOW", 3.f, Refused},
        {Bob, "anything", 1, Refused},
        {Bob, std::string(LongestKey + 1, 'x'), 1, Refused},
    };
    for (const auto& test : cases) {
        // A new match for each row, because a taken write or a drop would change the outcome of
        // the next.
        StartMatch();
        Write(test.Writer, test.Key, test.Written);
        const PeerId other = test.Writer == Ann ? Bob : Ann;
        if (test.Expected == Refused) {
            EXPECT_THAT(Dropped, testing::ElementsAre(test.Writer)) << test.Key;
        } else {
            EXPECT_THAT(Dropped, testing::IsEmpty()) << test.Key;
            // Exactly one notice for a taken write, so a value sent twice fails as well.
            EXPECT_EQ(Inbox[other].size(), test.Expected == Taken ? 1u : 0u) << test.Key;
        }
        EndMatch();
    }
}

// Bob's first end check comes before there is a winner and is ignored. His naming Ann counts, and
// so does the end check after it. Ann's attempts to name Bob then change nothing.
TEST_F(RelayTest, ConcedingStandsAndAFinishedMatchStaysFinished) {
    StartMatch();
    Write(Bob, "PVP_End_Check", true);
    Write(Bob, "Game_Win_ID", "ann");
    Write(Bob, "PVP_End_Check", true);
    Say(Ann, SetRoomProperties{{{"Game_Win_ID", "bob"}}, true});
    Write(Ann, "Game_Win_ID", "bob");
    Write(Ann, "bobFirst_Join_Check", true);
    // The first notice is the win and not the end check, which shows that the early one was passed
    // over.
    EXPECT_EQ(Next<RoomChanged>(Ann).Changes.at("Game_Win_ID"), Value("ann"));
    EXPECT_EQ(Next<RoomChanged>(Ann).Changes.at("PVP_End_Check"), Value(true));
    EXPECT_TRUE(Inbox[Ann].empty());
    EXPECT_THAT(Dropped, testing::ElementsAre(Ann)) << "for another's first-join key";
}

TEST_F(RelayTest, APlayerNamesHimselfTheWinnerOnlyWhenTheOtherStaysOutOfTheMatch) {
    StartMatch();
    Hub.Disconnected(Bob);
    // Bob left at 0, so this is one short of the wait. Claiming too early costs Ann nothing; the
    // claim is just ignored.
    Clock = RejoinWait - 1;
    Write(Ann, "Game_Win_ID", "ann");
    EXPECT_EQ(Next<MemberLeft>(Ann).Seat, 1);
    EXPECT_TRUE(Inbox[Ann].empty()) << "too soon";

    Clock = RejoinWait + 0.1;
    Write(Ann, "Game_Win_ID", "ann");
    EXPECT_EQ(Next<RoomChanged>(Ann).Changes.at("Game_Win_ID"), Value("ann"));
    EXPECT_THAT(Dropped, testing::IsEmpty());
    EndMatch();

    // The third departure in a match wins at once.
    StartMatch();
    // Clock does not move in this loop, so the wait cannot be what decides: Ann claims the win
    // after each departure and only the last claim counts.
    for (int departure = 0; departure < MostDepartures; ++departure) {
        Hub.Disconnected(Bob);
        Write(Ann, "Game_Win_ID", "ann");
        if (departure + 1 < MostDepartures) {
            Greet(Bob, "bob", "bob's");
            Say(Bob, JoinByName{"M"});
        }
    }
    // Reads leave, enter, leave, enter, leave. A claim accepted too early would put a RoomChanged
    // among them and make Next throw.
    Next<MemberLeft>(Ann);
    Next<MemberEntered>(Ann);
    Next<MemberLeft>(Ann);
    Next<MemberEntered>(Ann);
    Next<MemberLeft>(Ann);
    EXPECT_EQ(Next<RoomChanged>(Ann).Changes.at("Game_Win_ID"), Value("ann"));
    EndMatch();

    // One whose game hangs stays in the room but never comes into the match.
    Clock = 0;
    StartMatch();
    // Ann is in the match and Bob is only in the room, which leaves the time to load as the only
    // thing that can count against him.
    Write(Ann, "ann_InGame_Check", true);
    Clock = LongestLoad - 1;
    Write(Ann, "Game_Win_ID", "ann");
    Clock = LongestLoad;
    Write(Bob, "bob_InGame_Check", true);
    // Once he is in, time alone no longer makes him absent, however much of it passes.
    Clock = 3 * LongestLoad;
    Write(Ann, "Game_Win_ID", "ann");
    // These two are the in-game checks, Ann's own and Bob's: a writer hears of her own write too.
    // Neither claim left a notice.
    Next<RoomChanged>(Ann);
    Next<RoomChanged>(Ann);
    EXPECT_TRUE(Inbox[Ann].empty()) << "Bob came in time";
    Write(Bob, "bob_InGame_Check", false);
    // The wait runs anew from the moment he went out of the match, and exactly LongestLoad is
    // enough.
    Clock += LongestLoad;
    Write(Ann, "Game_Win_ID", "ann");
    Next<RoomChanged>(Ann);
    EXPECT_EQ(Next<RoomChanged>(Ann).Changes.at("Game_Win_ID"), Value("ann"));
}

TEST_F(RelayTest, APlayerNotHeardFromIsAwayToTheOtherAndToTheRulesUntilHeIsHeardAgain) {
    StartMatch();
    Clock = 1;
    // The relay does not time silence itself here: the caller tells it that a peer has gone quiet
    // or is back.
    Hub.SetAway(Bob, true, Clock);
    const MemberAway away = Next<MemberAway>(Ann);
    EXPECT_EQ(away.Seat, 1);
    EXPECT_TRUE(away.Away);
    EXPECT_TRUE(Inbox[Bob].empty());
    Clock = 3;
    Hub.SetAway(Bob, false, Clock);
    EXPECT_FALSE(Next<MemberAway>(Ann).Away);
    Write(Ann, "Game_Win_ID", "ann");
    EXPECT_TRUE(Inbox[Ann].empty()) << "he is back";

    // Silent, then dropped for it, he has gone once, since he fell silent: twice in all.
    Hub.SetAway(Bob, true, Clock);
    // Bob fell silent at 3 and is cut off RejoinWait - 1 later. After the further 1.1 he has been
    // away for RejoinWait + 0.1, though his connection closed only 1.1 ago, so the wait has to
    // count from the silence.
    Clock += RejoinWait - 1;
    Hub.Disconnected(Bob);
    Next<MemberAway>(Ann);
    EXPECT_EQ(Next<MemberLeft>(Ann).Seat, 1);
    Write(Ann, "Game_Win_ID", "ann");
    EXPECT_TRUE(Inbox[Ann].empty()) << "not away for long enough, and only his second departure";
    Clock += 1.1;
    Write(Ann, "Game_Win_ID", "ann");
    EXPECT_EQ(Next<RoomChanged>(Ann).Changes.at("Game_Win_ID"), Value("ann")) << "away for long enough since he fell silent";
    EndMatch();

    // The third time that he falls silent wins at once; Ann, coming back meanwhile, is told that he is away.
    StartMatch();
    for (int departure = 0; departure < MostDepartures; ++departure) {
        Hub.SetAway(Bob, true, Clock);
        Write(Ann, "Game_Win_ID", "ann");
        // The last time he stays silent, so that he is still away when Ann comes back below.
        if (departure + 1 < MostDepartures) Hub.SetAway(Bob, false, Clock);
    }
    const auto isWin = [](const Notice& notice) { return std::holds_alternative<RoomChanged>(notice); };
    // No other property is written in this match, so each RoomChanged is a win.
    EXPECT_EQ(std::ranges::count_if(Inbox[Ann], isWin), 1) << "only the third time";
    // Bob is silent but still connected, so the room outlives Ann's leaving.
    Hub.Disconnected(Ann);
    Greet(Ann, "ann");
    Say(Ann, JoinByName{"M"});
    ASSERT_FALSE(Inbox[Ann].empty());
    // His absence is told last, after the join and the match so far.
    EXPECT_TRUE(std::get<MemberAway>(Inbox[Ann].back()).Away);
    EXPECT_THAT(Dropped, testing::IsEmpty());
}

TEST_F(RelayTest, OnlyTheMakerRemovesAnObjectAndCallsNeedALiveOne) {
    StartMatch();
    // Object 9 does not exist, perhaps because it went while the call was on its way, so the call
    // is ignored and Bob stays.
    Say(Bob, RemoteCall{0, 9, "to nothing"});
    // Object 0 was made by nobody and still takes calls.
    Say(Bob, RemoteCall{0, 0, "to the director"});
    EXPECT_EQ(Next<RemoteCall>(Ann).Object, 0);
    Say(Bob, DestroyObject{3});
    EXPECT_EQ(Next<DestroyObject>(Ann).Object, 3);
    EXPECT_TRUE(Inbox[Ann].empty());

    Say(Ann, DestroyObject{5});
    EXPECT_THAT(Dropped, testing::ElementsAre(Ann)) << "the master removing Bob's zombie";
    // Whatever Bob may have heard about Ann, it must not be that his zombie is gone.
    EXPECT_TRUE(Inbox[Bob].empty() || !std::holds_alternative<DestroyObject>(Inbox[Bob].front()));
}

TEST_F(RelayTest, AMatchBeginsOnlyWhenItsCreatorHasTakenSideA) {
    Greet(Ann, "ann");
    Greet(Bob, "bob");
    Say(Ann, CreateRoom{"M"});
    Say(Bob, JoinByName{"M"});
    // Too early, since side A is not taken, but Ann is not punished for it: the drop below is
    // Bob's alone.
    Say(Ann, LoadScene{"Arena"});
    Write(Bob, "Area_A", "bob");
    EXPECT_THAT(Dropped, testing::ElementsAre(Bob)) << "he is not the creator";
    Inbox.clear();
    Write(Ann, "Area_A", "ann");
    // The same request now starts the match, and Ann hears both her own write and the scene.
    Say(Ann, LoadScene{"Arena"});
    Next<RoomChanged>(Ann);
    EXPECT_EQ(Next<LoadScene>(Ann).Scene, "Arena");
}

// Bob makes zombies and removes them at once, so living objects do not pile up, while the four
// keys written for each remain until the room's budget is spent.
TEST_F(RelayTest, TheFillerIsDroppedAtItsBudgetAndTheMatchPlaysOn) {
    StartMatch();
    int zombie = 1;
    // The upper bound only ends the loop if no drop comes. The first round makes object 7 for
    // zombie 100001 and the next one object 9, keeping to Bob's odd numbers.
    for (; Dropped.empty() && zombie < 1'000'000; ++zombie) {
        Say(Bob, CreateObject{0, 5 + 2 * zombie, "4_Zombie_Prefab/Zombie_Walker", {100000 + zombie, 2, 1, 0}});
        Say(Bob, DestroyObject{5 + 2 * zombie});
        SetRoomProperties write;
        write.Changes[fmt::format("{}Zombie_HP_NOW", 100000 + zombie)] = 1;
        write.Changes[fmt::format("{}Wander_Target_Pos", 100000 + zombie)] = engine::Vec3(1);
        write.Changes[fmt::format("{}Dot_Cycle_Time", 100000 + zombie)] = 1.f;
        write.Changes[fmt::format("{}Fall_End_Check", 100000 + zombie)] = true;
        Say(Bob, write);
    }
    EXPECT_THAT(Dropped, testing::ElementsAre(Bob));
    // Four keys a zombie, so more than 5,000 zombies have to fit before the drop.
    EXPECT_GT(zombie * 4, 20'000) << "an honest long match fits";
    Inbox.clear();

    Say(Ann, RemoteCall{0, 2, "still playing"});
    Greet(BobAgain, "bob", "bob's");
    Say(BobAgain, JoinByName{"M"});
    const Joined joined = Next<Joined>(BobAgain);
    // Even a full room must fit into the one notice that brings a returning player up to date.
    EXPECT_LE(EncodeNotice(joined).size(), RoomBudget);
}

// A name chosen by the relay admits a player only to a seat kept for him, unlike a name given by
// the creator, such as "M", by which newcomers join too.
TEST_F(RelayTest, ChosenNamesCannotBeGuessedAndTakeNoNewcomers) {
    Greet(Ann, "ann");
    Greet(Cy, "cy");
    Say(Ann, CreateRoom{"", true, {{"ePvpLobbyType", 1}}});
    // A different lobby type, so that Bob's random join can only lead to Ann's room.
    Say(Cy, CreateRoom{"", true, {{"ePvpLobbyType", 2}}});
    const std::string first = Next<Joined>(Ann).Name, second = Next<Joined>(Cy).Name;
    EXPECT_EQ(first.size(), 33u);
    EXPECT_NE(first, second);

    Greet(Bob, "bob", "bob's");
    Say(Bob, JoinByName{first});
    EXPECT_EQ(Next<Refused>(Bob).Reason, Refusal::CannotJoin) << "a free seat, but not by name";
    Say(Bob, JoinRandom{{{"ePvpLobbyType", 1}}});
    EXPECT_EQ(Next<Joined>(Bob).Name, first);
    Write(Ann, "Area_A", "ann");
    Say(Ann, LoadScene{"Arena"});
    Hub.Disconnected(Bob);
    Greet(BobAgain, "bob", "bob's");
    Say(BobAgain, JoinByName{first});
    EXPECT_EQ(Next<Joined>(BobAgain).Seat, 1) << "his kept seat";
}

TEST_F(RelayTest, WrongCodesAreLimitedPerPlayerAndPerAddressAcrossConnections) {
    Greet(Ann, "ann");
    Say(Ann, CreateRoom{"K7QRS2", false});
    // Each try is a new connection from one address, closed again afterwards. A limit kept with
    // the connection would start afresh every time, so the count has to belong to the user and the
    // address.
    const auto guess = [&](const std::string& user, const std::string& code) {
        Greet(Cy, user, "s", "1", "10.0.0.9");
        Say(Cy, JoinByName{code});
        const bool joined = std::holds_alternative<Joined>(Inbox[Cy].at(0));
        Hub.Disconnected(Cy);
        return joined;
    };
    // One player behind a shared address uses his guesses up, over many connections.
    for (int wrong = 0; wrong < 10; ++wrong) EXPECT_FALSE(guess("guesser", fmt::format("AAAA{:02}", wrong)));
    // Ten wrong codes are behind him, so even the right one fails now.
    EXPECT_FALSE(guess("guesser", "K7QRS2")) << "out of guesses";
    EXPECT_TRUE(guess("cy", "K7QRS2")) << "his neighbour is not";
    Say(Ann, LeaveRoom{});
    // A new room under the same code, since cy has already sat in the old one.
    Say(Ann, CreateRoom{"K7QRS2", false});

    // One who makes up a new user id for each try has the address's guesses, and then none are left for anyone there.
    for (int wrong = 10; wrong < 100; ++wrong) EXPECT_FALSE(guess(fmt::format("guesser{}", wrong), "AAAA00"));
    // With the 90 users above and the first ten tries, 100 wrong codes came from this address. Dee
    // has made none of them and is still turned away.
    EXPECT_FALSE(guess("dee", "K7QRS2")) << "the address is out of guesses";
    Greet(Bob, "bob", "s", "1", "10.0.0.2");
    Say(Bob, JoinByName{"K7QRS2"});
    EXPECT_EQ(Next<Joined>(Bob).Name, "K7QRS2") << "another address";

    // Frees the seat for dee, as no match has begun that would keep it for Bob.
    Hub.Disconnected(Bob);
    Clock += 7;
    EXPECT_TRUE(guess("dee", "K7QRS2")) << "guesses earned back";
}

// Each abuse is done by a freshly greeted Cy in a room of his own, beside the match of Ann and
// Bob, which must not notice.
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
            // Cy made the room and sits in seat 0, so an odd number is not his.
            Say(Cy, CreateObject{0, 3, "another seat's number"});
        },
        [&] {
            // The numbers 2, 4 and so on are his to use; it is the count of living objects that
            // goes too far.
            for (int i = 1; i < 2000; ++i) Say(Cy, CreateObject{0, 2 * i});
        },
        [&] {
            // Not a known profile key, unlike the Char_Power that StartMatch sets.
            Say(Cy, SetProfile{0, {{"power", 1}}});
        },
        [&] {
            Say(Cy, SetProfile{0, {{"Char_NickName", std::string(LongestProfileText + 1, 'n')}}});
        },
        [&] {
            Say(Cy, JoinRandom{{{"lobby", 1}}});
        },
        [&] {
            Say(Cy, Hello{"1", std::string(LongestKey, 'u'), "", "s"});
        },
        [&] {
            // Harmless one by one, but Clock stands still, so all of them fall in one instant.
            for (int i = 0; i < 40'000; ++i) Say(Cy, SetVisible{});
        },
    };
    for (const auto& abuse : abuses) {
        Greet(Cy, "cy");
        Say(Cy, CreateRoom{});
        abuse();
        // The exchange empties Dropped for the next abuse, and the list must hold Cy once, even
        // when he went on sending after the drop. The number printed is the abuse's place in the
        // array.
        EXPECT_THAT(std::exchange(Dropped, {}), testing::ElementsAre(Cy)) << &abuse - abuses;
    }
    Say(Bob, RemoteCall{0, 3, "still here"});
    EXPECT_EQ(Next<RemoteCall>(Ann).Seat, 1);
    // Only "M" is left: Cy's rooms went with him, though no Disconnected was ever reported.
    EXPECT_EQ(Hub.RoomCount(), 1u);
}

TEST_F(RelayTest, RoomsServedSideBySideKeepEachRoomsOrderAndHandBackTheRest) {
    // Matches of their own, whose players' calls are handed on by one thread a match.
    constexpr int Matches = 6, Calls = 300;
    // Starts at 10, clear of the named peers: match 2 has peers 14 and 15.
    const auto seatPeer = [](int match, int seat) { return 10 + 2 * match + seat; };
    for (int match = 0; match < Matches; ++match) {
        const std::string first = fmt::format("a{}", match), second = fmt::format("b{}", match);
        Greet(seatPeer(match, 0), first);
        Greet(seatPeer(match, 1), second);
        Say(seatPeer(match, 0), CreateRoom{fmt::format("M{}", match)});
        Write(seatPeer(match, 0), "Area_A", first);
        Say(seatPeer(match, 1), JoinByName{fmt::format("M{}", match)});
        Say(seatPeer(match, 0), LoadScene{"Arena"});
    }
    Inbox.clear();
    // One counter for each thread, so they need no lock.
    std::vector<int> unhandled(Matches);
    {
        // Leaving this block joins the threads, which has to happen before Inbox is read without
        // its lock.
        std::vector<std::jthread> threads;
        for (int match = 0; match < Matches; ++match) {
            threads.emplace_back([&, match] {
                std::string why;
                for (int call = 0; call < Calls; ++call) {
                    const std::string bytes = EncodeRequest(RemoteCall{0, 0, "PVP_HP_Sync", {call}});
                    std::optional<Request> request = DecodeRequest(bytes);
                    // The players take turns within one thread, so the order of calls in a match
                    // is fixed while the matches run against each other.
                    const PeerId from = seatPeer(match, call % 2);
                    if (Hub.ReceivedInRoom(from, bytes.size(), request, Clock, why) != Relay::InRoom::Handled)
                        ++unhandled[match];
                }
            });
        }
    }
    EXPECT_THAT(unhandled, testing::Each(0));
    for (int match = 0; match < Matches; ++match) {
        for (int seat = 0; seat < SeatCount; ++seat) {
            std::vector<int> heard;
            for (const Notice& notice : Inbox[seatPeer(match, seat)])
                heard.push_back(std::get<int>(std::get<RemoteCall>(notice).Arguments.at(0)));
            // Each hears the other's calls alone, all of them, in the order they were made.
            std::vector<int> sent;
            // Seat 0 expects 1, 3, up to 299 and seat 1 expects 0, 2, up to 298.
            for (int call = 1 - seat; call < Calls; call += 2) sent.push_back(call);
            EXPECT_EQ(heard, sent) << match << " " << seat;
        }
    }

    // What is not the room's alone comes back untouched, for the relay as a whole.
    Greet(Cy, "cy");
    std::string why;
    for (const Request& request : {Request(JoinByName{"M0"}), Request(RemoteCall{0, 0, "outside a room"})}) {
        std::optional<Request> kept = request;
        EXPECT_EQ(Hub.ReceivedInRoom(Cy, 10, kept, Clock, why), Relay::InRoom::NeedsRelay);
        // Compared by encoding, to show that nothing was moved out of the request before it was
        // handed back.
        EXPECT_EQ(EncodeRequest(*kept), EncodeRequest(request));
    }
    // Empty stands for bytes that could not be decoded; judging them is left to the relay as a
    // whole too.
    std::optional<Request> none;
    EXPECT_EQ(Hub.ReceivedInRoom(Cy, 1, none, Clock, why), Relay::InRoom::NeedsRelay);

    // A broken rule is told, and the client is dropped once the relay is his to change.
    std::optional<Request> theft = SetRoomProperties{{{"b0_InGame_Check", true}}};
    ASSERT_EQ(Hub.ReceivedInRoom(seatPeer(0, 0), 30, theft, Clock, why), Relay::InRoom::Broke);
    EXPECT_EQ(why, "a key that is not his to write");
    // ReceivedInRoom only reports the breach. The drop needs this second call, after which the
    // peer belongs to no room and his late call is handed back.
    Hub.Expel(seatPeer(0, 0), why);
    EXPECT_THAT(Dropped, testing::ElementsAre(seatPeer(0, 0)));
    std::optional<Request> late = RemoteCall{0, 0, "after"};
    EXPECT_EQ(Hub.ReceivedInRoom(seatPeer(0, 0), 10, late, Clock, why), Relay::InRoom::NeedsRelay);
}

// Overwrites a few bytes of valid requests at random. The relay may pass a result on or drop Bob,
// but Ann has to stay connected and get only notices that can be decoded.
TEST_F(RelayTest, MutatedMessagesNeverReachTheOtherPlayerMalformed) {
    const Request samples[] = {RemoteCall{0, 3, "call", {1, 2.f, true, "text", engine::Vec3(1), engine::Quat()}},
                               SetRoomProperties{{{"AREA_BPlayer_HP_Now", 1}, {"bob_InGame_Check", true}}},
                               CreateObject{0, 7, "path", {1}},
                               DestroyObject{3},
                               SetProfile{0, {{"Char_NickName", "bob"}}},
                               JoinByName{"M"}};
    engine::RandomStream chance;
    for (int round = 0; round < 3000; ++round) {
        StartMatch();
        std::string bytes = EncodeRequest(samples[round % std::size(samples)]);
        for (int flips = chance.Range(1, 4); flips > 0; --flips)
            bytes[chance.Bits() % bytes.size()] = static_cast<char>(chance.Bits());
        Hub.Received(Bob, bytes, 0);  // Send() throws on a notice that cannot be read.
        // Holds for an empty list too. Drops add up over the rounds, as nothing clears them here,
        // and each must be Bob's.
        ASSERT_THAT(Dropped, testing::Each(Bob));
        Hub.Disconnected(Ann);
        Hub.Disconnected(Bob);
        ASSERT_EQ(Hub.RoomCount(), 0u);
    }
}

// Compares two ways of handling a call: reading only its heading and turning the bytes into a
// notice in place, or decoding and encoding anew. Where the first accepts, both must give the same
// bytes.
TEST_F(RelayTest, ACallPassedOnAsItCameIsTheNoticeThatDecodingItWouldHaveMade) {
    // Picked for the edges: a value of each kind, a negative zero whose sign must survive, no name
    // or arguments at all, a seat number filled in by the sender, and texts of the greatest
    // length.
    const RemoteCall samples[] = {{0, 3, "call", {1, 2.f, true, false, "text", engine::Vec3(1, -0.f, 3), engine::Quat()}},
                                  {7, 0, "", {}},
                                  {0, 5, std::string(LongestText, 'n'), {std::string(LongestText, 't')}}};
    engine::RandomStream chance;
    int passed = 0, refused = 0;
    for (int round = 0; round < 6000; ++round) {
        std::string bytes = EncodeRequest(samples[round % std::size(samples)]);
        // The first three rounds leave each sample as it is once. Later, odd rounds write only
        // bytes from 0 to 2 and even rounds any byte.
        for (int flips = round < 3 ? 0 : chance.Range(1, 3); flips > 0; --flips)
            bytes[chance.Bits() % bytes.size()] = static_cast<char>(chance.Bits() % (round % 2 ? 3 : 256));
        const std::optional<CallHeading> call = ReadCall(bytes);
        const std::optional<Request> request = DecodeRequest(bytes);
        const RemoteCall* decoded = request ? std::get_if<RemoteCall>(&*request) : nullptr;
        if (!call) {
            // Refused only what is no call, or one that would not be written again as it came.
            ++refused;
            if (decoded) {
                ASSERT_NE(EncodeRequest(*request), bytes) << round;
            }
            continue;
        }
        ++passed;
        ASSERT_TRUE(decoded) << round;
        EXPECT_EQ(call->Object, decoded->Object);
        EXPECT_EQ(call->NameSize, decoded->Name.size());
        EXPECT_EQ(call->ArgumentCount, decoded->Arguments.size());
        RemoteCall told = *decoded;
        told.Seat = 1;
        // Rewrites the request where it lies, putting in the real seat whatever the sender wrote
        // there.
        MakeCallNotice(bytes, 1);
        ASSERT_EQ(bytes, EncodeNotice(told)) << round;
    }
    // Makes sure that the mutations led down both branches often enough for the loop to prove
    // something.
    EXPECT_GT(passed, 1000);
    EXPECT_GT(refused, 1000);

    // In the room, a call passed on is judged as one decoded is.
    StartMatch();
    Greet(Cy, "cy");
    // Gives back the outcome, the bytes and the reason. The bytes are left out after Handled, as
    // by then they may have been made into the notice; otherwise they must be as they were sent.
    const auto pass = [&](PeerId from, const RemoteCall& sent) {
        std::string bytes = EncodeRequest(sent), why;
        const Relay::InRoom outcome = Hub.PassedInRoom(from, bytes, ReadCall(bytes).value(), Clock, why);
        return std::tuple(outcome, outcome == Relay::InRoom::Handled ? "" : bytes, why);
    };
    EXPECT_EQ(pass(Bob, samples[0]), std::tuple(Relay::InRoom::Handled, "", ""));
    const RemoteCall heard = Next<RemoteCall>(Ann);
    EXPECT_EQ(heard.Seat, 1);
    // The sample says seat 0, but Ann hears seat 1, where Bob sits.
    EXPECT_EQ(EncodeNotice(heard), EncodeNotice(RemoteCall{1, 3, "call", samples[0].Arguments}));
    EXPECT_THAT(Inbox[Bob], testing::IsEmpty());
    // For an object that has gone, nothing goes on.
    EXPECT_EQ(pass(Bob, {0, 9, "late"}), std::tuple(Relay::InRoom::Handled, "", ""));
    EXPECT_THAT(Inbox[Ann], testing::IsEmpty());
    // What is not in a room comes back untouched.
    const RemoteCall outside{0, 0, "outside a room"};
    EXPECT_EQ(pass(Cy, outside), std::tuple(Relay::InRoom::NeedsRelay, EncodeRequest(outside), ""));
    // The heading can be read, or value() would throw; it is the room that finds a name of 65
    // characters, or 17 arguments, too much.
    EXPECT_EQ(std::get<0>(pass(Bob, {0, 3, std::string(65, 'x')})), Relay::InRoom::Broke);
    EXPECT_EQ(std::get<2>(pass(Ann, {0, 2, "many", Values(17, 1)})), "an overlong call");
}

}  // namespace
}  // namespace rooms
