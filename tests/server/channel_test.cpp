/*
 * Checks the encrypted channel between a game and the relay, first between two Channel objects in
 * memory and then over real endpoints. The game's greeting carries a fresh key and the ways of
 * sealing it offers; the relay answers with its lasting key, a fresh key and its choice, and from
 * then on both ends can seal. Messages sealed before that are held by the game and leave once the
 * channel opens. The Pair helper carries bytes from one end to the other and records them, so the
 * tests can look at, change or replay what was on the wire. The last tests cover how the relay's
 * key is kept on disk and written as text.
 */
#include "server/rooms/channel.h"

#include <gmock/gmock.h>
#include <sodium.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "server/rooms/messages.h"
#include "server/rooms/relay_server.h"

namespace rooms {
namespace {

using Packets = std::vector<std::string>;

/// A game and the relay, with what each has said on the way between them.
struct Pair {
    // Only the game can be given a key to expect; without one it accepts the key that the relay
    // shows.
    explicit Pair(const ServerKeys& keys, std::optional<PublicKey> known = {}) : Relay(keys), Game(known) {}

    /// Opens the channel as the connection would: the greeting goes first.
    void Open() { Deliver(ToRelay, Relay, *Game.Greeting()); }
    /// With the last byte of the greeting, the ways of sealing that the game offers, changed.
    void OpenOffering(uint8_t ways) {
        std::string greeting = *Game.Greeting();
        greeting.back() = static_cast<char>(ways);
        // The wire records the altered greeting, as that is what the relay took.
        Deliver(ToRelay, Relay, greeting);
    }

    /// Hands the bytes to one end and passes on all that it answers, until both are quiet.
    std::optional<std::string> Deliver(Packets& wire, Channel& to, std::string_view bytes) {
        // Recorded before it is taken, so the wire lists packets in the order they were sent,
        // ahead of the answers they cause.
        wire.emplace_back(bytes);
        Packets answers;
        std::optional<std::string> message = to.Take(bytes, answers);
        // The ends are told apart by address, so the channel passed in has to be one of this
        // pair's two members.
        Channel& back = &to == &Relay ? Game : Relay;
        Packets& backWire = &to == &Relay ? ToGame : ToRelay;
        for (const std::string& answer : answers) {
            // Each answer is delivered the other way by recursion, which ends when an end has
            // nothing to answer. Messages that come out of these answers, such as those held until
            // the opening, are noted here; the one from the outermost packet is only returned, and
            // Send notes it.
            if (auto text = Deliver(backWire, back, answer)) Arrived[&back].push_back(*text);
        }
        return message;
    }

    // Gives the last message that came out at the other end. Before the channel opens, a message
    // from the game seals into no packets, so nothing is delivered and the result is empty.
    std::optional<std::string> Send(Channel& from, std::string_view message) {
        Packets sealed;
        from.Seal(message, sealed);
        Channel& to = &from == &Relay ? Game : Relay;
        Packets& wire = &from == &Relay ? ToGame : ToRelay;
        std::optional<std::string> last;
        for (const std::string& bytes : sealed) {
            last = Deliver(wire, to, bytes);
            if (last) Arrived[&to].push_back(*last);
        }
        return last;
    }

    Channel Relay, Game;
    Packets ToRelay, ToGame;
    // Keyed by the address of the receiving end. Assigning a new Channel to Game keeps its
    // address, but a copy of the whole Pair would still hold the keys of the old one.
    std::map<const Channel*, std::vector<std::string>> Arrived;
};

// Searches each packet by itself, so a text split over two packets would not be found.
bool AnyContains(const Packets& packets, std::string_view text) {
    return std::ranges::any_of(packets, [&](const std::string& bytes) { return bytes.find(text) != bytes.npos; });
}

TEST(ChannelTest, MessagesSentBeforeItOpensArriveInOrderAndNoneIsReadableOnTheWay) {
    const ServerKeys keys = ServerKeys::Make();
    Pair pair(keys);
    pair.Send(pair.Game, "hello, secret 0123456789abcdef");
    pair.Send(pair.Game, "second");
    EXPECT_TRUE(pair.ToRelay.empty());  // Held: nothing leaves in the clear.
    // The held messages leave during this call, as the game's reaction to the relay's answer,
    // which is why they come before "third".
    pair.Open();
    pair.Send(pair.Relay, "welcome");
    pair.Send(pair.Game, "third");

    ASSERT_TRUE(pair.Game.IsOpen() && pair.Relay.IsOpen());
    EXPECT_THAT(pair.Arrived[&pair.Relay], testing::ElementsAre("hello, secret 0123456789abcdef", "second", "third"));
    EXPECT_THAT(pair.Arrived[&pair.Game], testing::ElementsAre("welcome"));
    EXPECT_EQ(pair.Game.ServerKey(), keys.Public());
    EXPECT_FALSE(AnyContains(pair.ToRelay, "secret") || AnyContains(pair.ToRelay, "second"));
    EXPECT_FALSE(AnyContains(pair.ToGame, "welcome"));
    // The same message under two connections looks unlike itself.
    Pair other(keys);
    other.Open();
    other.Send(other.Game, "third");
    EXPECT_NE(other.ToRelay.back(), pair.ToRelay.back());
}

TEST(ChannelTest, AnythingChangedMadeUpOrOutOfPlaceBreaksItForGood) {
    const ServerKeys keys = ServerKeys::Make();
    struct Case {
        const char* Name;
        // Gets the packets in the order they were sealed and gives the bytes to hand to the relay
        // in place of "four".
        std::function<std::string(const Packets& sent)> Forge;
    };
    // What the game has sent: the greeting, "one", "two", "three"; then "four" and "five", not yet delivered.
    const Case cases[] = {
        {"a flipped bit",
         [](const Packets& sent) {
             // Packet 4 is "four", the very one that the relay expects next, so the flipped bit is
             // all that is wrong with it.
             std::string bytes = sent[4];
             bytes[bytes.size() / 2] ^= 1;
             return bytes;
         }},
        {"a replay", [](const Packets& sent) { return sent[2]; }},
        {"one skipped", [](const Packets& sent) { return sent[5]; }},
        {"a cut tail", [](const Packets& sent) { return sent[4].substr(0, sent[4].size() - 1); }},
        {"too short", [](const Packets&) { return std::string("abc"); }},
        {"in the clear", [](const Packets&) { return std::string("hello in the clear, long enough"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // A broken channel does not recover, so each case needs a new pair.
        Pair pair(keys);
        pair.Open();
        for (const char* message : {"one", "two", "three"}) pair.Send(pair.Game, message);
        // Sealed but not delivered: the relay has taken packets 0 to 3, and "four" and "five"
        // become 4 and 5 in the joined list.
        Packets next;
        pair.Game.Seal("four", next);
        pair.Game.Seal("five", next);
        Packets sent = pair.ToRelay;
        sent.insert(sent.end(), next.begin(), next.end());
        const std::string forged = test.Forge(sent);

        Packets answers;
        EXPECT_FALSE(pair.Relay.Take(forged, answers));
        EXPECT_TRUE(pair.Relay.IsBroken());
        EXPECT_FALSE(pair.Relay.Take(next[0], answers)) << "the true message no longer passes either";
        pair.Relay.Seal("anything", answers);
        EXPECT_TRUE(answers.empty());
    }
}

TEST(ChannelTest, BothEndsSealTheSameWayWhateverTheGameOffers) {
    const ServerKeys keys = ServerKeys::Make();
    // AES-256-GCM in libsodium needs support from the processor, so the offers that include it are
    // skipped on a machine without it.
    const bool aes = crypto_aead_aes256gcm_is_available();
    // The offer is a set of bits: 1 for the slower way, 2 for AES, 3 for both.
    for (const uint8_t ways : {1, 2, 3}) {
        if ((ways & 2) && !aes) continue;
        SCOPED_TRACE(ways);
        Pair pair(keys);
        // Replaced before the opening, because the greeting already carries the offer.
        pair.Game = Channel(std::nullopt, ways);
        pair.Open();
        pair.Send(pair.Game, "hello");
        pair.Send(pair.Relay, "welcome");
        EXPECT_THAT(pair.Arrived[&pair.Relay], testing::ElementsAre("hello"));
        EXPECT_THAT(pair.Arrived[&pair.Game], testing::ElementsAre("welcome"));
        // The relay's first packet ends with its choice: offers 2 and 3 give 1, and offer 1 gives
        // 0.
        EXPECT_EQ(pair.ToGame.front().back(), ways & 2 ? 1 : 0) << "the faster way whenever both can";
    }
}

TEST(ChannelTest, AnOpeningChangedOnTheWayBreaksTheConnection) {
    const ServerKeys keys = ServerKeys::Make();
    struct Case {
        const char* Name;
        // Each changes the bytes of one opening packet in place, between the end that made it and
        // the end that takes it.
        std::function<void(std::string&)> Greeting, Answer;
    };
    const auto keep = [](std::string&) {};
    // The greeting: mark, the game's fresh key, the ways it offers. The answer: mark, lasting key, fresh key, choice.
    const Case cases[] = {
        {"the offer cut down to the slower way", [](std::string& bytes) { bytes.back() = 1; }, keep},
        {"the offer widened", [](std::string& bytes) { bytes.back() = static_cast<char>(255); }, keep},
        {"the game's fresh key", [](std::string& bytes) { bytes[10] ^= 1; }, keep},
        {"another mark", [](std::string& bytes) { bytes[3] = '1'; }, keep},
        {"the choice changed", keep, [](std::string& bytes) { bytes.back() ^= 1; }},
        {"the relay's fresh key", keep, [](std::string& bytes) { bytes[50] ^= 1; }},
        {"the relay's lasting key", keep, [](std::string& bytes) { bytes[10] ^= 1; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Channel game(std::nullopt, 3), relay(keys);  // Offers both ways, as a game on any processor may.
        std::string greeting = *game.Greeting();
        test.Greeting(greeting);
        Packets answers, ignored;
        relay.Take(greeting, answers);
        // A relay that turns the greeting down may answer nothing. The game then stays unopened
        // and holds its "hello", so there is no packet from it to check below.
        if (!answers.empty()) {
            test.Answer(answers.front());
            game.Take(answers.front(), ignored);
        }
        Packets toRelay, toGame;
        game.Seal("hello", toRelay);
        relay.Seal("welcome", toGame);
        // Whatever either end still seals has to fail at the other, so a changed opening cannot
        // leave one direction working.
        for (const std::string& bytes : toRelay) EXPECT_FALSE(relay.Take(bytes, ignored));
        for (const std::string& bytes : toGame) EXPECT_FALSE(game.Take(bytes, ignored));
        // Which end notices depends on which packet was changed, so one broken end is enough.
        EXPECT_TRUE(relay.IsBroken() || game.IsBroken());
    }
}

TEST(ChannelTest, ARecordedConnectionPlayedAgainToTheRelayGetsNothingThrough) {
    const ServerKeys keys = ServerKeys::Make();
    Pair original(keys);
    // Sent before the opening, so it is held and travels right after the greeting: packet 0 is the
    // greeting and packet 1 the hello.
    original.Send(original.Game, "hello with the seat's secret");
    original.Open();
    ASSERT_EQ(original.Arrived[&original.Relay].size(), 1u);

    // It has the same lasting keys as the recorded relay, so only the fresh key made for this
    // connection can turn the old hello away.
    Channel replayed(keys);
    Packets answers;
    EXPECT_FALSE(replayed.Take(original.ToRelay[0], answers));  // The greeting: answered with a fresh key.
    EXPECT_FALSE(replayed.Take(original.ToRelay[1], answers));  // The hello: sealed for the old connection.
    EXPECT_TRUE(replayed.IsBroken());
}

TEST(ChannelTest, AGameThatKnowsTheRelayRefusesAnyOtherKeyBeforeSendingAnything) {
    const ServerKeys trusted = ServerKeys::Make(), impostor = ServerKeys::Make();
    Pair known(trusted, trusted.Public());
    known.Send(known.Game, "hello");
    known.Open();
    EXPECT_EQ(known.Arrived[&known.Relay].size(), 1u);
    EXPECT_FALSE(known.Game.RefusedKey());

    Pair fake(impostor, trusted.Public());
    // The hello is already waiting in the game when the wrong key arrives, which is when it could
    // slip out.
    fake.Send(fake.Game, "hello with the seat's secret");
    fake.Open();
    EXPECT_TRUE(fake.Game.RefusedKey());
    EXPECT_TRUE(fake.Game.IsBroken());
    EXPECT_EQ(fake.ToRelay.size(), 1u) << "only the greeting, which holds no secret";
    EXPECT_TRUE(fake.Arrived[&fake.Relay].empty());
    // The key that was shown can still be read after the refusal.
    EXPECT_EQ(fake.Game.ServerKey(), impostor.Public());
}

TEST(ChannelTest, TheRelaysKeyIsMadeOnceKeptPrivateAndNeverReplacedWhenDamaged) {
    const std::filesystem::path folder = testing::TempDir() + "channel_keys";
    // A folder left by an earlier run would hold a key already, and the first call below would
    // read it instead of making one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder / "rooms.key";

    const PublicKey made = ServerKeys::Kept(path).Public();
    // The first call wrote the file and this one reads it. The next line shows that another path
    // gives another key, so the match does not come from a fixed value.
    EXPECT_EQ(ServerKeys::Kept(path).Public(), made);
    EXPECT_NE(ServerKeys::Kept((folder / "other.key").string()).Public(), made);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask leaves the permission bits alone: 0600 lets the owner read and write, and nobody
    // else.
    EXPECT_EQ(status.st_mode & 0777, 0600);

    std::ofstream(path) << "not a key\n";
    EXPECT_THROW(ServerKeys::Kept(path), std::runtime_error);
    // Reading the file back shows that the failed call left the damaged text as it was, without
    // writing a new key over it.
    std::ifstream kept(path);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a key");
    // A missing folder is an error too; it is not created on the way.
    EXPECT_THROW(ServerKeys::Kept((folder / "missing" / "rooms.key").string()), std::runtime_error);
}

TEST(ChannelTest, KeysReadBackFromTheirTextOnlyWhenWhole) {
    const PublicKey key = ServerKeys::Make().Public();
    EXPECT_EQ(KeyFromText(KeyText(key)), key);
    // Nothing at all, one digit short, one digit too many, and the right length in a letter that
    // is no hexadecimal digit.
    for (const std::string& text : {std::string(), KeyText(key).substr(1), KeyText(key) + "0", std::string(64, 'g')}) {
        EXPECT_FALSE(KeyFromText(text)) << text;
    }
}

/// What happens to a game's connection within a few seconds; nothing when it stays quiet that long.
std::optional<Endpoint::Event> NextEvent(Endpoint& game) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limit) {
        // Short polls in a loop keep the connection served while the time limit is checked between
        // them.
        if (auto event = game.Poll(5)) return event;
    }
    return {};
}

/// Says hello, and gives whether the relay has welcomed it.
bool IsWelcomed(Endpoint& game) {
    using Kinds = Endpoint::Event::Kinds;
    // Sent without waiting for the connection; the channel holds it until it opens.
    game.Send(0, EncodeRequest(Hello{"1", "ann", "ann", "ann's secret"}));
    // Other events, such as the connection coming up, are passed over. The first message decides,
    // and a disconnection or five seconds of quiet counts as not welcomed.
    for (auto event = NextEvent(game); event; event = NextEvent(game)) {
        if (event->Kind == Kinds::Disconnected) return false;
        if (event->Kind == Kinds::Received) return std::holds_alternative<Welcome>(DecodeNotice(event->Bytes).value());
    }
    return false;
}

TEST(ChannelTest, OverTheNetworkAGameMeetsTheRelayByItsKeyOrIsCutOff) {
    const auto keys = std::make_shared<const ServerKeys>(ServerKeys::Make());
    // Port 0 lets the system choose a free port, which the games then ask the relay for.
    const RelayServer relay("127.0.0.1", 0, keys);

    Endpoint firstContact = Endpoint::Connect("127.0.0.1", relay.Port());
    EXPECT_TRUE(IsWelcomed(firstContact));
    EXPECT_EQ(firstContact.ServerKey(), keys->Public());

    Endpoint knowing = Endpoint::Connect("127.0.0.1", relay.Port(), keys->Public());
    EXPECT_TRUE(IsWelcomed(knowing));
    EXPECT_FALSE(knowing.RefusedKey());

    // A newly made key stands for a relay other than this one. IsWelcomed gives false for a
    // timeout as well, so RefusedKey is checked to show that the key was the reason.
    Endpoint deceived = Endpoint::Connect("127.0.0.1", relay.Port(), ServerKeys::Make().Public());
    EXPECT_FALSE(IsWelcomed(deceived));
    EXPECT_TRUE(deceived.RefusedKey());
}

}  // namespace
}  // namespace rooms
