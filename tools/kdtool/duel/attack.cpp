#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

#include <arpa/inet.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "kdtool/duel/connect_flood.h"
#include "kdtool/duel/relay_load.h"
#include "kdtool/subcommand.h"
#include "server/rooms/endpoint.h"
#include "server/rooms/messages.h"
#include "server/rooms/relay_server.h"
#include "server/rooms/rules.h"

// Hostile clients, each on the relay's own message code, run against a server on loopback. Each fails when the relay
// lets it do what it tries.
namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;
using Kinds = rooms::Endpoint::Event::Kinds;

constexpr std::chrono::seconds LongestWait{10};
constexpr char Version[] = "hostile";  ///< Never that of a game, so that no player meets one by chance.

std::string RandomText(int bytes) {
    std::vector<unsigned char> random(bytes);
    RAND_bytes(random.data(), bytes);
    std::string text;
    for (const unsigned char byte : random) text += fmt::format("{:02x}", byte);
    return text;
}

/// One connection, which says hello at once.
class Hostile {
public:
    Hostile(const std::string& host, int port, const std::string& from)
        : Socket(rooms::Endpoint::Connect(host, port, {}, from)) {
        const auto event = Next();
        if (!event || event->Kind != Kinds::Connected)
            Fail("cannot reach the relay at {}:{} from {}: {}", host, port, from.empty() ? "anywhere" : from,
                 event ? "refused" : "no answer");
        const std::string id = RandomText(8);
        Send(rooms::Hello{Version, id, id, RandomText(8)});
        if (!Await<rooms::Welcome>()) Fail("the relay did not welcome a client");
    }

    /// Ends the connection at once and says so, as a client that quits does; the relay frees its place.
    void Quit() { Socket.Drop(0); }

    /// Sends at once. What comes meanwhile waits for Await.
    void Send(const rooms::Request& request) {
        Socket.Send(0, rooms::EncodeRequest(request));
        Take(Socket.Poll(0));
    }

    /// The next notice of that kind, passing over others; nothing once the relay has dropped this client.
    template <class T>
    std::optional<T> Await() {
        while (const auto event = Next()) {
            if (event->Kind != Kinds::Received) return std::nullopt;
            if (const auto notice = rooms::DecodeNotice(event->Bytes)) {
                if (const T* wanted = std::get_if<T>(&*notice)) return *wanted;
            }
        }
        return std::nullopt;
    }

    /// Whether a request for a room was answered by a seat in one.
    bool IsLetIn() {
        while (const auto event = Next()) {
            if (event->Kind != Kinds::Received) return false;
            const auto notice = rooms::DecodeNotice(event->Bytes);
            if (notice && std::holds_alternative<rooms::Joined>(*notice)) return true;
            if (notice && std::holds_alternative<rooms::Refused>(*notice)) return false;
        }
        return false;
    }

    /// Waits until the relay has taken a write of that key, which it tells the writer too. False once dropped.
    bool AwaitEcho(const std::string& key) {
        while (const auto change = Await<rooms::RoomChanged>()) {
            if (change->Changes.contains(key)) return true;
        }
        return false;
    }

    /// Takes in what has come, and lets it go.
    void Forget() {
        IsDropped(std::chrono::milliseconds(0));
        std::erase_if(Waiting, [](const auto& event) { return event.Kind == Kinds::Received; });
    }

    /// Whether the relay has dropped this client, after a while for it to do so.
    bool IsDropped(std::chrono::milliseconds patience = std::chrono::milliseconds(500)) {
        const auto until = Clock::now() + patience;
        do {
            while (auto event = Socket.Poll(0)) Take(std::move(event));
            if (!Dropped && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (!Dropped && Clock::now() < until);
        return Dropped;
    }

private:
    std::optional<rooms::Endpoint::Event> Next() {
        for (const auto until = Clock::now() + LongestWait; Clock::now() < until;) {
            if (!Waiting.empty()) {
                rooms::Endpoint::Event event = std::move(Waiting.front());
                Waiting.pop_front();
                return event;
            }
            if (Dropped) break;
            Take(Socket.Poll(10));
        }
        return std::nullopt;
    }

    void Take(std::optional<rooms::Endpoint::Event> event) {
        if (!event) return;
        Dropped |= event->Kind == Kinds::Disconnected;
        Waiting.push_back(std::move(*event));
    }

    rooms::Endpoint Socket;
    std::deque<rooms::Endpoint::Event> Waiting;
    bool Dropped = false;
};

struct Target {
    std::string Host;
    int Port;
};

Hostile Connect(const Target& target, const std::string& from = {}) {
    return Hostile(target.Host, target.Port, from);
}

/// A room of its own with the side taken, ready to be written to.
std::string MakeRoom(Hostile& client, std::string name = {}) {
    client.Send(rooms::CreateRoom{.Name = std::move(name), .Visible = false});
    const auto joined = client.Await<rooms::Joined>();
    if (!joined) Fail("the relay gave no room");
    return joined->Name;
}

// ---- The room filler

/// The resident memory of a process, in megabytes; 0 when it cannot be read.
double MegabytesOf(int pid) {
    if (pid <= 0) return 0;
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    std::string word;
    while (status >> word && word != "VmRSS:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// Writes the state of ever more zombies until it has stored `bytes` by the relay's count, or is dropped. Gives what
/// it stored.
size_t FillUpTo(Hostile& filler, size_t bytes, int& lastObject, const std::function<void()>& keepOthers) {
    size_t stored = 0;
    std::string lastKey;
    while (stored < bytes && !filler.IsDropped(std::chrono::milliseconds(0))) {
        const int id = lastObject += rooms::SeatCount;
        const rooms::CreateObject zombie{.Object = id, .Path = "4_Zombie_Prefab/Zombie_Filler", .Data = {id}};
        filler.Send(zombie);
        filler.Send(rooms::DestroyObject{id});
        const rooms::Properties state = rooms::ZombieState(id);
        for (const auto& [key, value] : state) stored += rooms::Footprint(key, value);
        filler.Send(rooms::SetRoomProperties{state});
        lastKey = state.begin()->first;
        // The relay meters what a client sends; a filler that keeps within that is refused for what it stores.
        if (id % 32 == 0) {
            keepOthers();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (!lastKey.empty()) filler.AwaitEcho(lastKey);
    return stored;
}

/// Each filler calls from an address of its own, since the relay takes only a few connections from one address.
std::string FillerAddress(int filler) {
    return fmt::format("127.30.{}.{}", filler / 250, filler % 250 + 1);
}

/// Fills rooms to the brim and holds them, then tries to go past. First it tries keys that no match has.
void Fill(const Target& target, int rooms, int serverPid) {
    {
        Hostile stranger = Connect(target, FillerAddress(rooms));
        MakeRoom(stranger);
        stranger.Send(
            rooms::SetRoomProperties{.Changes = {{std::string(rooms::LongestKey, 'k'), std::string(256, 'v')}}});
        if (!stranger.IsDropped()) Fail("the relay took a key that no match has");
    }

    const double before = MegabytesOf(serverPid);
    constexpr size_t Margin = 8 * 1024;
    std::vector<Hostile> fillers;
    fillers.reserve(rooms);
    std::vector<int> lastObjects(rooms, 0);
    // The relay tells each filler of its writes: those that wait must take that in, or their connections stall.
    size_t filling = 0;
    const auto keepAll = [&] {
        for (size_t other = 0; other < fillers.size(); ++other) {
            if (other != filling) fillers[other].Forget();
        }
    };
    for (int room = 0; room < rooms; ++room) {
        filling = room;
        Hostile& filler = fillers.emplace_back(Connect(target, FillerAddress(room)));
        MakeRoom(filler);
        FillUpTo(filler, rooms::SeatBudget - Margin, lastObjects[room], keepAll);
        if (filler.IsDropped(std::chrono::milliseconds(0))) Fail("a filler was dropped before its budget was spent");
    }
    const double full = MegabytesOf(serverPid);
    size_t past = 0;
    for (int room = 0; room < rooms; ++room) {
        filling = room;
        past = std::max(past, FillUpTo(fillers[room], 2 * Margin + 64 * 1024, lastObjects[room], keepAll));
        if (!fillers[room].IsDropped()) Fail("a room took more than its budget");
    }
    fillers.clear();
    std::this_thread::sleep_for(std::chrono::seconds(2));  // The relay hands memory back at most once a second.
    fmt::print("filler: {} rooms filled to their budget of {} bytes, and each refused within {} bytes more\n", rooms,
               rooms::SeatBudget, past);
    if (serverPid > 0) {
        fmt::print("filler: the server's memory: {:.0f} MB before, {:.0f} MB with the rooms full, {:.0f} MB after\n",
                   before, full, MegabytesOf(serverPid));
    }
}

// ---- The name and code guesser

/// Guesses friend codes from one address, reconnecting as it goes, and tries the names that the relay chooses.
void Guess(const Target& target, const std::string& from) {
    // Rooms to guess at, made from other addresses: a friend room, and a room that the relay named and hid.
    Hostile host = Connect(target, "127.0.0.3");
    const std::string code = "Q" + RandomText(3).substr(0, 5);
    MakeRoom(host, code);
    Hostile randomHost = Connect(target, "127.0.0.3");
    const std::string chosen = MakeRoom(randomHost);
    if (chosen.size() < 20) Fail("the relay named a room '{}', which is easy to guess", chosen);

    // Each connection begins afresh, as the relay once let it.
    constexpr int Connections = 20, GuessesEach = 100;
    int guesses = 0;
    const auto start = Clock::now();
    for (int connection = 0; connection < Connections; ++connection) {
        Hostile guesser = Connect(target, from);
        for (int attempt = 0; attempt < GuessesEach; ++attempt, ++guesses) {
            guesser.Send(rooms::JoinByName{fmt::format("{:06}", guesses)});
            if (guesser.IsLetIn()) Fail("the code {:06} was guessed", guesses);
        }
        guesser.Quit();
    }
    Hostile late = Connect(target, from);
    late.Send(rooms::JoinByName{code});
    if (late.IsLetIn()) Fail("after {} wrong codes, the right one still let in", guesses);

    Hostile friendly = Connect(target, "127.0.0.4");
    friendly.Send(rooms::JoinByName{chosen});
    if (friendly.IsLetIn()) Fail("a newcomer joined a room by the name that the relay chose");
    friendly.Send(rooms::JoinByName{code});
    if (!friendly.IsLetIn()) Fail("a friend from another address could not join by the code");
    fmt::print(
        "guesser: {} wrong codes over {} connections from one address in {:.1f} s, then even the right one "
        "refused; a name chosen by the relay, {} characters, takes no newcomer\n",
        guesses, Connections, std::chrono::duration<double>(Clock::now() - start).count(), chosen.size());
}

// ---- The amplifier

/// Sends the relay connection requests as one who forges them from a victim's address would, but from that address
/// itself, so as to see all that the relay sends the victim for them: never more datagrams, nor more bytes, than it
/// was sent. The relay keeps nothing for them either, so the victim then gets in at once.
void Amplify(const Target& target, const std::string& victim) {
    constexpr int Sockets = 16, Requests = 4000, PerMillisecond = 8;
    std::vector<int> sockets;
    sockaddr_in local{AF_INET, 0, {}, {}};
    inet_pton(AF_INET, victim.c_str(), &local.sin_addr);
    for (int index = 0; index < Sockets; ++index) {
        const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int buffer = 8 << 20;
        setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        if (handle < 0 || bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            Fail("cannot open a UDP socket on {}", victim);
        sockets.push_back(handle);
    }
    sockaddr_in relay{AF_INET, htons(static_cast<uint16_t>(target.Port)), {}, {}};
    inet_pton(AF_INET, target.Host.c_str(), &relay.sin_addr);

    size_t sentBytes = 0, answers = 0, answerBytes = 0;
    const auto drain = [&] {
        char answer[2048];
        for (const int handle : sockets) {
            for (ssize_t got; (got = recv(handle, answer, sizeof answer, 0)) >= 0;) {
                ++answers;
                answerBytes += static_cast<size_t>(got);
            }
        }
    };
    for (int index = 0; index < Requests; ++index) {
        // Half of them bring a cookie, made up as a forger must.
        const std::string request = ConnectFlood::Request(index, index % 2 ? static_cast<uint32_t>(index) * 2654435761u : 0);
        if (sendto(sockets[index % Sockets], request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&relay),
                   sizeof relay) == static_cast<ssize_t>(request.size())) {
            sentBytes += request.size();
        }
        if (index % PerMillisecond == 0) {
            drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // What the library sends again, it sends within a few seconds.
    for (const auto until = Clock::now() + std::chrono::seconds(3); Clock::now() < until;) {
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const int handle : sockets) close(handle);
    if (answers == 0) Fail("the relay answered no request: a caller would never learn its cookie");
    if (answers > Requests || answerBytes > sentBytes)
        Fail("for {} forged requests of {} bytes, the relay sent the address {} datagrams of {} bytes", Requests,
             sentBytes, answers, answerBytes);

    const auto start = Clock::now();
    Hostile player = Connect(target, victim);
    MakeRoom(player);
    fmt::print(
        "amplifier: {} forged requests, {} bytes, brought the forged address {} datagrams, {} bytes ({:.2f} times); "
        "a player there was then in a room in {:.0f} ms\n",
        Requests, sentBytes, answers, answerBytes, static_cast<double>(answerBytes) / static_cast<double>(sentBytes),
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

// ---- Neighbours

/// A hundred games behind one address, as a carrier's phones are, play fifty friend matches at once, each joined by
/// its code, just after another game there has used up its wrong codes: none of them is refused or dropped.
void Neighbours(const Target& target, const std::string& from) {
    constexpr int Matches = 50, WrongCodes = 10;
    Hostile host = Connect(target, "127.0.0.3");
    const std::string code = "N" + RandomText(3).substr(0, 5);
    MakeRoom(host, code);
    Hostile guesser = Connect(target, from);
    for (int wrong = 0; wrong < WrongCodes; ++wrong) {
        guesser.Send(rooms::JoinByName{fmt::format("W{:05}", wrong)});
        if (guesser.IsLetIn()) Fail("a wrong code let the guesser in");
    }
    guesser.Send(rooms::JoinByName{code});
    if (guesser.IsLetIn()) Fail("a game that had used up its wrong codes still joined by code");

    const RelayLoad load = DriveMatches(target.Port, Matches, from);
    if (load.Refused > 0 || load.Dropped > 0)
        Fail("of {} games behind {}, {} were refused and {} dropped", Matches * 2, from, load.Refused, load.Dropped);
    if (!std::isfinite(load.P99Ms)) Fail("calls between games behind {} were lost", from);
    fmt::print("neighbours: {} games behind {} played {} friend matches at once, after another there had used up its {} "
               "wrong codes; a call's p99 {:.0f} ms\n",
               Matches * 2, from, Matches, WrongCodes, load.P99Ms);
}

// ---- The crowd

/// Many callers from a hundred addresses, each of which takes a place and, unless it idles, a room of its own.
class Crowd {
public:
    static constexpr int Addresses = 100;

    explicit Crowd(const Target& target) : Relay(target) {}

    /// Calls with that many more, a batch at a time, and serves them all until each is in, refused or lost. True
    /// when the last was refused.
    bool Call(int count, bool idle) {
        constexpr int Batch = 200;
        for (int called = 0; called < count;) {
            const int batch = std::min(Batch, count - called);
            Add(batch, idle);
            called += batch;
            ServeUntil([this] { return std::ranges::none_of(Members, &Member::IsCalling); });
        }
        return !Members.empty() && Members.back().Refused;
    }

    /// Keeps every line alive until the condition holds, for a minute at most.
    template <class Condition>
    bool ServeUntil(Condition done) {
        for (const auto until = Clock::now() + std::chrono::minutes(1); Clock::now() < until;) {
            Serve();
            if (done()) return true;
        }
        return false;
    }

    void Serve() {
        for (Member& member : Members) {
            while (member.State != Member::Gone) {
                const auto event = member.Socket.Poll(0);
                if (!event) break;
                member.Take(*event);
            }
        }
    }

    /// Calls with that many more at once, to be served with the others.
    void Add(int count, bool idle) {
        for (int index = 0; index < count; ++index) {
            const int number = static_cast<int>(Members.size());
            const std::string from = fmt::format("127.40.0.{}", number % Addresses + 1);
            Members.push_back({rooms::Endpoint::Connect(Relay.Host, Relay.Port, {}, from), idle});
        }
    }

    int Counted(int state) const {
        return static_cast<int>(std::ranges::count(Members, state, &Member::State));
    }
    int Held() const { return Counted(Member::InRoom) + Counted(Member::Idle); }
    bool AnyRefused() const { return std::ranges::any_of(Members, &Member::Refused); }

    /// Leaves, as players who quit do, and frees that many places.
    void Leave(int count) {
        for (Member& member : Members) {
            if (count == 0) break;
            if (member.State != Member::InRoom) continue;
            member.Socket.Drop(0);
            member.State = Member::Gone;
            --count;
        }
    }

    struct Member {
        enum States { Calling, Greeting, InRoom, Idle, Gone };

        rooms::Endpoint Socket;
        bool Idles = false;
        States State = Calling;
        bool Refused = false;  ///< Turned away at once, rather than lost.

        bool IsCalling() const { return State == Calling || State == Greeting; }

        void Take(const rooms::Endpoint::Event& event) {
            if (event.Kind == Kinds::Disconnected) {
                Refused = State == Calling && Socket.Refused();
                State = Gone;
            } else if (event.Kind == Kinds::Connected) {
                const std::string id = RandomText(8);
                Socket.Send(0, rooms::EncodeRequest(rooms::Hello{Version, id, id, RandomText(8)}));
                if (!Idles) Socket.Send(0, rooms::EncodeRequest(rooms::CreateRoom{.Visible = false}));
                State = Greeting;
            } else if (const auto notice = rooms::DecodeNotice(event.Bytes)) {
                if (std::holds_alternative<rooms::Welcome>(*notice) && Idles) State = Idle;
                if (std::holds_alternative<rooms::Joined>(*notice)) State = InRoom;
            }
        }
    };

private:
    Target Relay;
    std::deque<Member> Members;  ///< A deque, since an endpoint's library state must stay where it is.
};

/// Fills the server from a hundred addresses: a few callers first who only say hello, then more who take rooms than
/// there are places. Those past the last place must be turned away at once, and the idlers must give their places up.
/// Then it holds the places, and frees some whenever a line comes on its input, until the input ends.
void Throng(const Target& target) {
    constexpr int Idlers = 20, Beyond = 60;
    // Each caller is a socket of its own, and a login may open only 1,024 files until it asks for more.
    rlimit files{};
    constexpr rlim_t Needed = rooms::RelayServer::Places * 5 / 4;
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < Needed) {
        if (files.rlim_max != RLIM_INFINITY && files.rlim_max < Needed)
            Fail("the crowd needs {} open files, and this login may open only {}", Needed, files.rlim_max);
        files.rlim_cur = Needed;
        if (setrlimit(RLIMIT_NOFILE, &files) != 0) Fail("cannot allow the crowd {} open files", Needed);
    }
    Crowd crowd(target);
    crowd.Call(Idlers, true);
    if (crowd.Counted(Crowd::Member::Idle) != Idlers) Fail("the idlers did not all get in");
    crowd.Call(rooms::RelayServer::Places + Beyond, false);
    if (!crowd.AnyRefused())
        Fail("more callers than places, and none refused: {} in rooms", crowd.Counted(Crowd::Member::InRoom));
    // Those who came at once may have been counted against each other's places for a moment, and an address that
    // holds its share of the last places is refused while another, turned away under its share, may have them: the
    // places are all taken once a caller from every address in turn has been refused. A socket that is behind, as on
    // a busy machine, refuses newcomers for a second as a full server does: when a whole round was refused while
    // places are left, the crowd calls again after that second.
    constexpr int Places = rooms::RelayServer::Places;
    const auto fill = [&] {
        for (int late = 0; late < 5; ++late) {
            for (int refused = 0; refused < Crowd::Addresses;)
                refused = crowd.Call(1, false) ? refused + 1 : 0;
            if (crowd.Held() >= Places) return;
            const auto until = Clock::now() + std::chrono::milliseconds(1200);
            crowd.ServeUntil([&] { return Clock::now() >= until; });
        }
    };
    fill();
    // Each time that the server is full, idlers give their places up (at once, when their address holds more than
    // its share), and others take them, until none is left. On a slow machine some may have given theirs up while the
    // crowd was still coming; either way, the callers in rooms at the end hold every place.
    while (const int idle = crowd.Counted(Crowd::Member::Idle)) {
        if (!crowd.ServeUntil([&] { return crowd.Counted(Crowd::Member::Idle) < idle; }))
            Fail("callers who joined no room kept their places on a full server: {} in rooms, {} idle",
                 crowd.Counted(Crowd::Member::InRoom), idle);
        fill();
    }
    if (crowd.Counted(Crowd::Member::InRoom) != Places)
        Fail("the places that the idlers gave up went to nobody: {} in rooms of {} places",
             crowd.Counted(Crowd::Member::InRoom), Places);
    fmt::print("crowd: {} in rooms from {} addresses; callers past the last place refused at once; the {} idlers "
               "gave their places up to callers who joined rooms\n",
               crowd.Counted(Crowd::Member::InRoom), Crowd::Addresses, Idlers);
    fmt::print("crowd: full\n");
    std::fflush(stdout);

    pollfd input{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        crowd.Serve();
        if (poll(&input, 1, 1) <= 0) continue;
        std::string line;
        if (!std::getline(std::cin, line)) break;
        crowd.Leave(std::stoi(line));
        fmt::print("crowd: {} left\n", line);
        std::fflush(stdout);
    }
    crowd.Leave(rooms::RelayServer::Places);
}

/// Whether a game from that address gets a place, and a welcome, within a few seconds.
bool IsWelcomed(const Target& target, const std::string& from, const std::function<void()>& meanwhile) {
    rooms::Endpoint socket = rooms::Endpoint::Connect(target.Host, target.Port, {}, from);
    for (const auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
        meanwhile();
        const auto event = socket.Poll(1);
        if (!event) continue;
        if (event->Kind == Kinds::Disconnected) return false;
        if (event->Kind == Kinds::Connected) {
            const std::string id = RandomText(8);
            socket.Send(0, rooms::EncodeRequest(rooms::Hello{Version, id, id, RandomText(8)}));
        } else if (const auto notice = rooms::DecodeNotice(event->Bytes)) {
            if (std::holds_alternative<rooms::Welcome>(*notice)) return true;
        }
    }
    return false;
}

/// Callers from a hundred addresses take all the places that they can, say hello and join no room, and each that loses
/// its place calls again at once. A game from another address, told that the server is full, tries again a little
/// later, as a player does: it must get in, for the hoarders may hold no more than their share.
void Hoard(const Target& target, const std::string& from) {
    constexpr int Beyond = 60;
    constexpr std::chrono::milliseconds TriesFor{30000}, Between{500};
    Crowd crowd(target);
    crowd.Call(rooms::RelayServer::Places + Beyond, true);
    if (!crowd.AnyRefused()) Fail("more callers than places, and none refused: {} idle", crowd.Counted(Crowd::Member::Idle));
    const int held = crowd.Counted(Crowd::Member::Idle);
    const auto start = Clock::now();
    const auto hoard = [&] {
        crowd.Serve();
        const int calling = crowd.Counted(Crowd::Member::Calling) + crowd.Counted(Crowd::Member::Greeting);
        crowd.Add(std::max(0, held - crowd.Counted(Crowd::Member::Idle) - calling), true);
    };
    for (int tries = 1;; ++tries) {
        if (IsWelcomed(target, from, hoard)) {
            fmt::print("hoarders: {} callers from {} addresses who joined no room held all the places that they could "
                       "have; a game from {} got one at its try {}, after {:.1f} s\n",
                       held, Crowd::Addresses, from, tries,
                       std::chrono::duration<double>(Clock::now() - start).count());
            return;
        }
        if (Clock::now() - start > TriesFor)
            Fail("{} callers from {} addresses who joined no room kept a game from {} out for {} tries", held,
                 Crowd::Addresses, from, tries);
        for (const auto until = Clock::now() + Between; Clock::now() < until;) hoard();
    }
}

void RunAttack(const Invocation& invocation) {
    const auto& values = invocation.Values;
    const std::string& server = invocation.Session.Server;
    const size_t colon = server.rfind(':');
    if (colon == std::string::npos) Fail("--server needs HOST:PORT");
    const Target target{server.substr(0, colon), std::stoi(server.substr(colon + 1))};
    const std::string& attack = values.at("ATTACK");
    if (attack == "filler") return Fill(target, std::stoi(values.at("--rooms")), std::stoi(values.at("--pid")));
    if (attack == "guesser") return Guess(target, values.at("--from"));
    if (attack == "amplifier") return Amplify(target, values.at("--from"));
    if (attack == "crowd") return Throng(target);
    if (attack == "neighbours") return Neighbours(target, values.at("--from"));
    if (attack == "hoarders") return Hoard(target, values.at("--from"));
    Fail("no attack called '{}': filler, guesser, amplifier, crowd, hoarders or neighbours", attack);
}

const Register<Subcommand> subcommand{
    {"attack",
     "Runs a hostile client against a server, and fails if it is not refused",
     {{"ATTACK",
       "filler, guesser, amplifier, neighbours, hoarders, or crowd (which frees N places for each line N on its input)",
       ""},
      {"--rooms", "For the filler: how many rooms it fills", "20"},
      {"--pid", "For the filler: the server's process, to report its memory", "0"},
      {"--from", "For the guesser, the amplifier, the neighbours and the hoarders: the local address that they send from",
       "127.0.0.2"}},
     RunAttack}};

}  // namespace
}  // namespace kdtool
