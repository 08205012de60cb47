// Feeds a relay random and mutated messages from several clients at once, and checks that it holds: a bad message
// costs its sender the connection and nothing more, every message that the relay sends can be read, none goes to a
// client that it has forgotten, and its rooms close once they are empty.
//   relay-fuzz [MESSAGES [SEED [KEEP]]]
// With KEEP, the first honest requests and the first notices are kept there, one file each, as a corpus for the
// coverage-guided fuzzers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "server/rooms/relay.h"
#include "server/rooms/rules.h"

namespace {

using namespace rooms;

// Ends the process at once, so the caller may go on as if its check held: Send dereferences the
// decoded notice right after one. No destructor of a local object runs, and the relay does not
// shut down in the ordinary way.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "relay-fuzz: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}

// More players than the four user names that UserOf gives, so players 0 and 4 are the same user on
// two connections, as are 1 and 5.
constexpr int Players = 6;

// Plays both the network beneath the relay and the clients beyond it, in one thread and on a clock
// of its own. Turn calls into Hub, and Hub answers through Send and Drop. Connections says which
// peer a player speaks through, and Live says which peers the relay may still write to or drop.
// The two must change together, and Live must be right before control passes to Hub.
class Fuzzer : Relay::Network {
public:
    explicit Fuzzer(unsigned seed, std::string keep) : Chance(seed), Keep(std::move(keep)) {}

    void Run(long messages) {
        for (long step = 0; step < messages; ++step) {
            Turn();
            // Keeps the captured warnings from piling up over a long run.
            if (step % 1024 == 0) Log.Others.clear();
        }
        // Leave does nothing for a player without a connection, so after this loop no client
        // remains and a room still counted has outlived its members.
        for (int player = 0; player < Players; ++player) Leave(player);
        if (Hub.RoomCount() != 0) Fail("rooms are left after everyone has gone");
        std::printf(
            "relay-fuzz: %ld messages, %ld notices, %ld clients dropped, %zu rooms at most, %ld matches begun, "
            "%ld won\n",
            messages, Notices, Drops, MostRooms, Matches, Wins);
    }

private:
    // ---- The relay's side

    void Send(PeerId peer, std::string bytes) override {
        if (!Live.contains(peer)) Fail("a message for a client that is gone");
        const std::optional<Notice> notice = DecodeNotice(bytes);
        if (!notice) Fail("a message that cannot be read");
        Kept("notice", bytes);
        if (const auto* joined = std::get_if<Joined>(&*notice)) {
            // The names go round in a ring: NamesSeen only grows, so the 65th name, at count 64,
            // replaces the one in slot 0.
            Names[NamesSeen++ % std::size(Names)] = joined->Name;
        }
        if (std::holds_alternative<rooms::LoadScene>(*notice)) ++Matches;
        // Adds one for each notice that carries the key, so a change told to two clients adds two.
        // Matches counts its notices in the same way.
        if (const auto* change = std::get_if<RoomChanged>(&*notice)) Wins += change->Changes.contains("Game_Win_ID");
        ++Notices;
    }

    void Drop(PeerId peer) override {
        // The erase doubles as the check: it removes nothing if the peer has left or was dropped
        // before.
        if (!Live.erase(peer)) Fail("the end of a connection that is gone");
        for (auto& [player, connection] : Connections) {
            // The player is then without a connection, and its next turn opens one under a new
            // number.
            if (connection == peer) connection.reset();
        }
        ++Drops;
    }

    // ---- The clients' side

    void Turn() {
        const int player = Pick(Players);
        // One turn in eight moves the time on by 0 to 2.999 seconds, so hours can pass for the
        // relay without any waiting.
        if (Chance() % 8 == 0) Clock += Pick(3000) / 1000.0;
        std::optional<PeerId>& connection = Connections[player];
        if (!connection) {
            // Numbers start at 1 and are not used again, so a late message to an old peer cannot
            // pass for one to its successor.
            connection = ++LastPeer;
            // Comes before Connected, since a message sent from within that call would otherwise
            // fail the check in Send.
            Live.insert(*connection);
            // Six players share three addresses: 0 and 3 have the same one.
            Hub.Connected(*connection, Clock, fmt::format("10.0.0.{}", player % 3));
            return Say(player, Hello{"1", UserOf(player), UserOf(player), fmt::format("secret{}", player % 4)});
        }
        // Mostly what a game would send, so that matches get under way, with lies and broken messages among it.
        switch (Pick(400)) {
            // Of 400 draws, 4 leave, 1 sends noise, 8 send a damaged request, 48 send any request
            // at all and the other 339, about 85 in 100, send a plausible one. The ranges are an
            // extension of GCC and Clang.
            case 0 ... 3: return Leave(player);
            case 4: return Hub.Received(*connection, RandomBytes(), Clock);
            // Goes to the relay directly rather than through Say, which keeps damaged bytes out of
            // the corpus.
            case 5 ... 12: return Hub.Received(*connection, Mutated(EncodeRequest(AnyRequest(player))), Clock);
            case 13 ... 60: return Say(player, AnyRequest(player));
            default: return Say(player, Plausible(player));
        }
    }

    void Leave(int player) {
        // The connection is cleared and taken out of Live before the relay hears of it, so
        // anything that the relay still sends to the leaver while it handles the departure is a
        // failure.
        if (const std::optional<PeerId> connection = std::exchange(Connections[player], std::nullopt)) {
            Live.erase(*connection);
            Hub.Disconnected(*connection);
        }
    }

    // The player must have a connection. The relay may drop it during Received, so nothing after
    // that call may use it.
    void Say(int player, const Request& request) {
        const std::string bytes = EncodeRequest(request);
        Kept("request", bytes);
        Hub.Received(*Connections[player], bytes, Clock);
        MostRooms = std::max(MostRooms, Hub.RoomCount());
    }

    Request Plausible(int player) {
        const std::string own = UserOf(player), other = UserOf(Pick(Players));
        // The base rises by SeatCount at every call, whichever request is then drawn, and the
        // number is 0 or 1 above it. Cases 8 and 9 step back by up to two calls from the base, so
        // they name recent objects, some of which were never created.
        const int object = (LastObject[player] += SeatCount) + Pick(2);
        switch (Pick(14)) {
            case 0: return CreateRoom{Pick(2) == 0 ? "" : AnyName(), Pick(2) == 0, LobbyOnly()};
            case 1: return JoinRandom{LobbyOnly()};
            case 2: return JoinByName{AnyName()};
            case 3: return SetRoomProperties{{{"Area_A", own}}, true};
            case 4: return LoadScene{"Arena"};
            case 5: return SetProfile{0, {{"Char_NickName", own}, {"Char_Power", Pick(500)}}};
            case 6: return SetRoomProperties{{{own + "_InGame_Check", Pick(4) != 0}, {own + "First_Join_Check", true}}};
            case 7: return CreateObject{0, object, "4_Zombie_Prefab/Zombie_Walker", {object}};
            case 8: return SetRoomProperties{ZombieState(LastObject[player] - Pick(3) * SeatCount)};
            case 9: return DestroyObject{LastObject[player] - Pick(3) * SeatCount};
            case 10: return RemoteCall{0, Pick(3) == 0 ? 0 : object, "PVP_Sync_Zombie_Pos", AnyValues()};
            case 11: return SetRoomProperties{{{"Game_Win_ID", Pick(2) == 0 ? own : other}}, true};
            case 12: return SetRoomProperties{{{"PVP_End_Check", true}}};
            default: return SetRoomProperties{{{Pick(2) == 0 ? "AREA_APlayer_HP_Now" : "AREA_BPlayer_HP_Now", 5}}};
        }
    }

    // Ignores the state of the match: a second greeting, seats that are not the sender's, and
    // object numbers below 40, small enough for the players to collide on them.
    Request AnyRequest(int player) {
        switch (Pick(13)) {
            case 0: return Hello{"1", UserOf(player), "", "s"};
            case 1: return CreateRoom{AnyName(), Pick(2) == 0, Pick(2) == 0 ? AnyProperties() : LobbyOnly()};
            case 2: return JoinRandom{LobbyOnly()};
            case 3: return JoinByName{AnyName()};
            case 4: return LeaveRoom{};
            case 5: return SetVisible{Pick(2) == 0};
            case 6: return SetRoomProperties{AnyProperties(), Pick(2) == 0, Pick(4) == 0 ? UserOf(Pick(Players)) : ""};
            case 7: return SetProfile{Pick(2), AnyProperties()};
            case 8: return RemoteCall{Pick(2), Pick(12), Pick(2) == 0 ? "PVP_Game_End_Init" : "Shot", AnyValues()};
            case 9:
                return CreateObject{Pick(2), Pick(40),
                                    Pick(2) == 0 ? "4_Zombie_Prefab/Zombie_Walker" : "3_Player_Prefab/PLAYER",
                                    Pick(2) == 0 ? Values{Pick(200'000)} : AnyValues()};
            case 10: return DestroyObject{Pick(40)};
            case 11: return LoadScene{Pick(4) == 0 ? "" : "Arena"};
            default: return SetRoomProperties{ZombieState(Pick(40))};
        }
    }

    std::string UserOf(int player) const { return fmt::format("u{}", player % 4); }

    std::string AnyName() {
        // Names that the relay itself announced let a join find a real room. The smaller of the
        // two counts keeps the draw to slots already filled: after three names, only slots 0 to 2.
        if (NamesSeen > 0 && Pick(2) == 0) return Names[Pick(std::min(NamesSeen, std::size(Names)))];
        static const char* const Some[] = {"", "ROOM01", "ROOM02", "#1", "#563", "QRSTU1"};
        return Some[Pick(std::size(Some))];
    }

    std::string AnyKey() {
        static const char* const Keys[] = {"Area_A",
                                           "PvpMapIDX",
                                           "PvpPatternGroup",
                                           "Game_Win_ID",
                                           "PVP_End_Check",
                                           "ePvpLobbyType",
                                           "PC",
                                           "Char_NickName",
                                           "Char_Power",
                                           "AREA_AZombie_ID",
                                           "AREA_BPlayer_HP_Now",
                                           "AREA_APVP_Kill_Point_Use",
                                           "2Zombie_HP_NOW",
                                           "100000Zombie_Position",
                                           "nothing"};
        switch (Pick(4)) {
            case 0: return UserOf(Pick(Players)) + (Pick(2) == 0 ? "_InGame_Check" : "First_Join_Check");
            // Lengths run from 0 to LongestKey + 7, so keys fall on both sides of the limit.
            case 1: return std::string(Pick(static_cast<int>(LongestKey) + 8), 'k');
            default: return Keys[Pick(std::size(Keys))];
        }
    }

    Value AnyValue() {
        switch (Pick(7)) {
            case 0: return Pick(200'000) - 1000;
            case 1: return static_cast<float>(Pick(1000)) / 7;
            case 2: return Pick(2) == 0;
            case 3: return UserOf(Pick(Players));
            case 4: return engine::Vec3(Pick(9), 0, 1);
            case 5: return engine::Quat();
            default: return std::string(Pick(300), 't');
        }
    }

    Properties AnyProperties() {
        Properties properties;
        // Up to three entries, or fewer when a key is drawn twice, as the later value replaces the
        // earlier.
        for (int entry = Pick(4); entry > 0; --entry) properties[AnyKey()] = AnyValue();
        return properties;
    }

    Properties LobbyOnly() { return {{"ePvpLobbyType", Pick(3)}}; }

    Values AnyValues() {
        Values values;
        for (int entry = Pick(20); entry > 0; --entry) values.push_back(AnyValue());
        return values;
    }

    // Makes one to four edits, each overwriting a byte, cutting the end off or inserting a byte.
    std::string Mutated(std::string bytes) {
        if (bytes.empty()) return bytes;
        for (int flips = 1 + Pick(4); flips > 0; --flips) {
            switch (Pick(3)) {
                case 0: bytes[Pick(static_cast<int>(bytes.size()))] = static_cast<char>(Chance()); break;
                case 1: bytes.resize(Pick(static_cast<int>(bytes.size()) + 1)); break;
                default: bytes.insert(Pick(static_cast<int>(bytes.size()) + 1), 1, static_cast<char>(Chance()));
            }
            // A cut can leave nothing, and the next overwrite would then have no byte to change.
            if (bytes.empty()) break;
        }
        return bytes;
    }

    std::string RandomBytes() {
        std::string bytes(Pick(64), '\0');
        for (char& byte : bytes) byte = static_cast<char>(Chance());
        return bytes;
    }

    // Gives 0 to count - 1. A count of 0 is taken as 1, which avoids a division by zero and gives
    // 0.
    int Pick(size_t count) { return static_cast<int>(Chance() % std::max<size_t>(count, 1)); }
    // Raises a negative count to 1 first, as its conversion to size_t would make it huge.
    int Pick(int count) { return Pick(static_cast<size_t>(std::max(count, 1))); }

    std::mt19937 Chance;
    double Clock = 0;
    PeerId LastPeer = 0;
    std::map<int, std::optional<PeerId>> Connections;
    std::set<PeerId> Live;
    std::string Names[64];  ///< The latest names that rooms were given.
    size_t NamesSeen = 0;
    std::map<int, int> LastObject;
    long Notices = 0, Drops = 0, Matches = 0, Wins = 0;
    void Kept(const char* kind, const std::string& bytes) {
        constexpr int MostKept = 300;
        // Each kind has its own count, so the files run from request-0 to request-299 and likewise
        // for notices. Without a directory the count stays at 0.
        int& count = KeptCounts[kind];
        if (Keep.empty() || count >= MostKept) return;
        std::ofstream(fmt::format("{}/{}-{}", Keep, kind, count++), std::ios::binary) << bytes;
    }

    std::string Keep;
    std::map<std::string, int> KeptCounts;
    engine::LogCapture Log;  ///< Each dropped client is a warning.
    size_t MostRooms = 0;
    // Must stay the last member: it is built once everything that Send and Drop use exists, and
    // destroyed before any of it goes.
    Relay Hub{*this};
};

}  // namespace

int main(int argc, char** argv) {
    const long messages = argc > 1 ? std::stol(argv[1]) : 100'000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1;
    const std::string keep = argc > 3 ? argv[3] : "";
    // Opening a file for writing does not create its directory, so this has to come before the
    // run.
    if (!keep.empty()) std::filesystem::create_directories(keep);
    Fuzzer(seed, keep).Run(messages);
}
