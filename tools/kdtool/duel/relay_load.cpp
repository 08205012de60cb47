#include "kdtool/duel/relay_load.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <deque>
#include <limits>
#include <list>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/scene/component.h"
#include "kdtool/session.h"
#include "server/rooms/endpoint.h"
#include "server/rooms/messages.h"
#include "server/rooms/relay_server.h"
#include "server/rooms/rules.h"
#include "support/private_redis.h"

namespace kdtool {
namespace {

using Clock = std::chrono::steady_clock;

// A player with eight zombies sends about this much: their poses, his aim and his shots, and the zombies' saved states.
constexpr double CallsPerSecond = 110;
constexpr int CallsPerSave = 14;
constexpr double MeasuredSeconds = 5;
/// After the last call has gone, for the late ones to come.
constexpr double DrainSeconds = 1;
/// A game sends once a frame what it has to say.
constexpr double FrameSeconds = 1.0 / 30;
constexpr int FirstZombie = 100000;
constexpr auto LongestWait = std::chrono::seconds(15);
/// The time that a server has, after its rooms have closed, to hand their memory back.
constexpr auto SettlingTime = std::chrono::milliseconds(2500);

/// A client that the relay would not take, or dropped before its match began.
struct NotIn {
    bool Refused;
};

class LoadClient {
public:
    LoadClient(int port, int number, const std::string& from)
        : Socket(rooms::Endpoint::Connect("127.0.0.1", port, {}, from.empty() ? LoopbackAddress(number) : from)),
          Seat(number % 2),
          Zombie(FirstZombie + Seat),
          SaveShift(number % CallsPerSave) {
        // The room is a friend room, joined by its code.
        const std::string id = fmt::format("bench{}", number), room = fmt::format("R{:05}", number / 2);
        Await([](const auto& event) { return event.Kind == Kinds::Connected; });
        Send(rooms::Hello{"bench", id, id, id});
        Send(Seat == 0 ? rooms::Request(rooms::CreateRoom{room}) : rooms::JoinByName{room});
        Await([this](const auto& event) {
            const rooms::Notice notice = Decode(event);
            if (std::holds_alternative<rooms::Refused>(notice)) throw NotIn{false};
            return std::holds_alternative<rooms::Joined>(notice);
        });
        // Each sends as one of its zombies, whose state the relay takes only once it has been made.
        Send(rooms::CreateObject{.Object = ObjectNumber(), .Path = "4_Zombie_Prefab/Zombie_Bench", .Data = {Zombie}});
    }

    /// Sends what is due at `now`, and adds to `delays` the age of each call that has come.
    /// Sends what is due at `now`, a frame's worth at a time as a game does, and adds to `delays` the age of each
    /// call that has come. A client that the relay drops stays dropped, and the others go on.
    void Turn(const std::function<double()>& now, double phase, bool hasMail, std::vector<double>& delays) {
        if (Dropped) return;
        const int sentBefore = Sent;
        if (const double at = now(); DueAt(phase) <= at) {
            // What is due leaves together, at once, as a frame's worth does.
            while ((Sent + phase) / CallsPerSecond <= at && at < MeasuredSeconds) {
                Send(rooms::RemoteCall{
                    0, ObjectNumber(), "PVP_Sync_Zombie_Pos", {engine::Vec3(at * 1000, 0, 0), engine::Quat()}});
                if ((++Sent + SaveShift) % CallsPerSave == 0) Save();
            }
        }
        if (!hasMail) {
            // Only what was just said is to go: reading an empty socket would cost a call to the system for nothing.
            if (Sent != sentBefore) Socket.Flush();
            return;
        }
        for (auto event = Socket.Poll(0); event; event = Socket.TakePending()) {
            if (event->Kind != Kinds::Received) {
                Dropped = true;
                return;
            }
            ++Messages;
            // Only the calls are timed, so only they are read whole: the other player's saves are long.
            if (!IsCall(event->Bytes)) continue;
            const rooms::Notice notice = rooms::DecodeNotice(event->Bytes).value();
            if (const auto* call = std::get_if<rooms::RemoteCall>(&notice)) {
                delays.push_back(now() * 1000 - std::get<engine::Vec3>(call->Arguments[0]).x);
                ++Received;
            }
        }
    }

    /// When its next frame's calls are due: a game sends once a frame what it has to say.
    double DueAt(double phase) const { return (Sent + phase) / CallsPerSecond + FrameSeconds; }
    bool IsDropped() const { return Dropped; }
    int SentCalls() const { return Sent; }
    int ReceivedCalls() const { return Received; }

    void KeepAlive() { Socket.Poll(0); }
    /// Messages that have come, the datagrams that have come and gone, those that came with acknowledgements
    /// alone, and the messages sent again.
    std::array<double, 5> Traffic() const {
        return {static_cast<double>(Messages), static_cast<double>(Socket.DatagramsReceived()),
                static_cast<double>(Socket.DatagramsSent()), static_cast<double>(Socket.AcknowledgementsAlone()),
                static_cast<double>(Socket.Resends())};
    }
    /// Ends the connection at once, as a game that quits does.
    void Quit() { Socket.Drop(0); }
    int Descriptor() const { return Socket.Descriptor(); }

private:
    using Kinds = rooms::Endpoint::Event::Kinds;

    rooms::Notice Decode(const rooms::Endpoint::Event& event) const {
        if (event.Kind != Kinds::Received) throw NotIn{Socket.Refused()};
        return rooms::DecodeNotice(event.Bytes).value();
    }

    void Await(const std::function<bool(const rooms::Endpoint::Event&)>& wanted) {
        for (const auto limit = Clock::now() + LongestWait; Clock::now() < limit;) {
            if (const auto event = Socket.Poll(1); event && wanted(*event)) return;
        }
        throw NotIn{false};
    }

    void Send(const rooms::Request& request) { Socket.Send(0, rooms::EncodeRequest(request)); }

    /// Whether a notice is a call, by its first byte, which tells which kind of notice it is.
    static bool IsCall(std::string_view bytes) {
        static const char kind = rooms::EncodeNotice(rooms::RemoteCall{}).front();
        return !bytes.empty() && bytes.front() == kind;
    }

    void Save() {
        static const std::string states[] = {
            rooms::EncodeRequest(rooms::SetRoomProperties{rooms::ZombieState(FirstZombie)}),
            rooms::EncodeRequest(rooms::SetRoomProperties{rooms::ZombieState(FirstZombie + 1)})};
        Socket.Send(0, states[Seat]);
    }

    int ObjectNumber() const { return rooms::SeatCount + Seat; }

    rooms::Endpoint Socket;
    int Seat;
    int Zombie;
    /// Real matches begin at moments of their own, so their saves fall all through the cycle. Clients that all began
    /// together would save in the same few milliseconds, 2,000 at once, a burst that no real set of matches makes.
    int SaveShift;
    int Sent = 0, Received = 0;
    int Messages = 0;
    bool Dropped = false;
};

/// Keeps the lines of the clients let in so far alive while more are let in, a few times a second: serving each after
/// every newcomer would take the set-up of thousands of clients a time that grows with their square.
void KeepAlive(std::deque<LoadClient>& clients) {
    static thread_local Clock::time_point kept;
    if (Clock::now() - kept < std::chrono::milliseconds(50)) return;
    for (LoadClient& client : clients) client.KeepAlive();
    kept = Clock::now();
}

/// Of all clients, summed.
std::array<double, 5> Traffic(const std::deque<LoadClient>& clients) {
    std::array<double, 5> sum{};
    for (const LoadClient& client : clients) {
        const std::array<double, 5> own = client.Traffic();
        for (size_t index = 0; index < sum.size(); ++index) sum[index] += own[index];
    }
    return sum;
}

/// Seconds of processor time that this process has used so far, on all its threads.
double OwnProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The delay of every call sent, in milliseconds; one that never came counts as later than any that did. Notes in
/// `load` the cores that the clients took meanwhile, and those of the servers, as `serverSeconds` counts their time.
double Measure(std::deque<LoadClient>& clients, RelayLoad& load, const std::function<double()>& serverSeconds) {
    const double ownBefore = OwnProcessorSeconds(), serversBefore = serverSeconds ? serverSeconds() : 0;
    constexpr int Threads = 8;
    const auto now = [start = Clock::now()] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::vector<double> shares[Threads];
    const auto drive = [&](int thread) {
        engine::Guarded(nullptr, [&] {
            // One question to the system for all sockets: asking each in turn costs more than the relay's whole work.
            // It names only those that have mail, since asking after each of thousands of sockets at every turn
            // would cost more than reading them.
            const int watch = epoll_create1(EPOLL_CLOEXEC);
            if (watch < 0) Fail("cannot watch the clients' sockets");
            for (size_t n = thread; n < clients.size(); n += Threads) {
                epoll_event wanted{.events = EPOLLIN, .data = {.u64 = n}};
                epoll_ctl(watch, EPOLL_CTL_ADD, clients[n].Descriptor(), &wanted);
            }
            std::vector<epoll_event> ready((clients.size() + Threads - 1) / Threads + 1);
            std::vector<bool> mail(clients.size());
            for (double sweep = now(); sweep < MeasuredSeconds + DrainSeconds; sweep = now()) {
                const int count = epoll_wait(watch, ready.data(), static_cast<int>(ready.size()), 0);
                for (int index = 0; index < count; ++index) mail[ready[index].data.u64] = true;
                // Only the clients that have mail or calls due are served, and only they read the clock: asking it
                // for each of thousands of clients at every sweep cost more than the rest of an idle client's turn.
                for (size_t n = thread; n < clients.size(); n += Threads) {
                    const double phase = static_cast<double>(n) / static_cast<double>(clients.size());
                    if (!mail[n] && (clients[n].DueAt(phase) > sweep || sweep >= MeasuredSeconds)) continue;
                    clients[n].Turn(now, phase, mail[n], shares[thread]);
                    mail[n] = false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));  // Leaves the relay its core.
            }
            close(watch);
        });
    };
    {
        std::vector<std::jthread> drivers;
        for (int thread = 0; thread < Threads; ++thread) drivers.emplace_back(drive, thread);
    }
    const double seconds = now();
    load.MeasuredFor = seconds;
    load.LoadCores = (OwnProcessorSeconds() - ownBefore) / seconds;
    if (serverSeconds) load.ServerCores = (serverSeconds() - serversBefore) / seconds;

    std::vector<double> delays;
    for (const auto& share : shares) delays.insert(delays.end(), share.begin(), share.end());
    if (delays.empty()) Fail("no call came through the relay");
    // Each client's calls go to the other in its room, the one numbered next to it.
    for (size_t n = 0; n + 1 < clients.size(); n += 2) {
        for (const auto& [from, to] : {std::pair{n, n + 1}, {n + 1, n}}) {
            const int lost = std::max(0, clients[from].SentCalls() - clients[to].ReceivedCalls());
            delays.insert(delays.end(), lost, std::numeric_limits<double>::infinity());
        }
    }
    std::ranges::sort(delays);
    return delays.at(delays.size() * 99 / 100);
}

/// Lets the client numbered `number` in with `connect`, counting it when the relay refuses or drops it. Its partner
/// then has no match to play: the partner made the room, and goes too, or is still to come, and makes the next room
/// instead, so that the numbers stay paired. The number to go on from.
int Admit(std::deque<LoadClient>& clients, RelayLoad& load, int number, const std::function<void()>& connect) {
    try {
        connect();
    } catch (const NotIn& refusal) {
        ++(refusal.Refused ? load.Refused : load.Dropped);
        if (number % 2 == 0) return number + 1;
        clients.back().Quit();
        clients.pop_back();
        ++load.Dropped;
    }
    return number;
}

/// The port of the server that holds the room of that name, as another server of the world says it.
int PortOfRoom(int askedPort, const std::string& room, int number) {
    rooms::Endpoint socket = rooms::Endpoint::Connect("127.0.0.1", askedPort, {}, LoopbackAddress(number));
    const std::string id = std::to_string(number);
    for (const auto limit = Clock::now() + LongestWait; Clock::now() < limit;) {
        const auto event = socket.Poll(1);
        if (!event || event->Kind == rooms::Endpoint::Event::Kinds::Disconnected) continue;
        if (event->Kind == rooms::Endpoint::Event::Kinds::Connected) {
            socket.Send(0, rooms::EncodeRequest(rooms::Hello{"bench", id, id, id}));
            socket.Send(0, rooms::EncodeRequest(rooms::JoinByName{room}));
        } else if (const auto notice = rooms::DecodeNotice(event->Bytes)) {
            if (const auto* move = std::get_if<rooms::Moved>(&*notice)) {
                socket.Drop(0);  // As a game sent on leaves, rather than hold a place until its silence is noticed.
                return move->Port;
            }
            if (std::holds_alternative<rooms::Refused>(*notice)) Fail("no server of the world knows room {}", room);
        }
    }
    Fail("the world does not answer a client");
}

/// Takes the places that the matches leave, with clients that each sit in a room of their own, and then has new games
/// call, at that rate, for as long as it lives: the server, being full, refuses each at once.
class Refusals {
public:
    Refusals(int port, int places, double perSecond)
        : Port(port), Places(places), PerSecond(perSecond), Worker([this](std::stop_token stop) { Run(stop); }) {}

    /// Whether the sitters have had their time to take the places: all of them, unless `PlacesLeft`.
    bool IsSettled() const { return Settled; }
    int PlacesLeft() const { return Left; }
    /// Calls refused, and let in, since it became full.
    int Refused() const { return RefusedCalls; }
    int LetIn() const { return LetInCalls; }

private:
    using Kinds = rooms::Endpoint::Event::Kinds;
    static constexpr int FirstNumber = 20000, Callers = 5000;
    static constexpr size_t MostCalling = 400;

    void Run(const std::stop_token& stop) {
        std::deque<rooms::Endpoint> sitters;  // A deque: a connection's library state must stay where it is.
        for (int number = 0; number < Places; ++number) {
            sitters.push_back(rooms::Endpoint::Connect("127.0.0.1", Port, {}, LoopbackAddress(FirstNumber + number)));
        }
        std::vector<bool> seated(sitters.size());
        for (const auto limit = Clock::now() + LongestWait; !stop.stop_requested() && Clock::now() < limit &&
                                                            std::ranges::count(seated, false) > 0;) {
            for (size_t index = 0; index < sitters.size(); ++index) Seat(sitters[index], index, seated);
        }
        // A server that did not seat them all in time is measured as it is, and the places left are told.
        Left = static_cast<int>(std::ranges::count(seated, false));
        Settled = true;
        std::list<rooms::Endpoint> calling;  // A list: those that end go, and the others stay where they are.
        int called = 0;
        const auto start = Clock::now();
        while (!stop.stop_requested()) {
            for (size_t index = 0; index < sitters.size(); ++index) Seat(sitters[index], index, seated);
            const double due = std::chrono::duration<double>(Clock::now() - start).count() * PerSecond;
            for (; called < due && calling.size() < MostCalling; ++called) {
                calling.push_back(rooms::Endpoint::Connect(
                    "127.0.0.1", Port, {}, LoopbackAddress(FirstNumber + Places + called % Callers)));
            }
            std::erase_if(calling, [this](rooms::Endpoint& caller) {
                const auto event = caller.Poll(0);
                if (!event) return false;
                ++(event->Kind == Kinds::Connected ? LetInCalls : RefusedCalls);
                return true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Keeps a sitter's line going, and has it make a room of its own once it is connected.
    void Seat(rooms::Endpoint& sitter, size_t index, std::vector<bool>& seated) {
        while (const auto event = sitter.Poll(0)) {
            if (event->Kind == Kinds::Connected) {
                const std::string id = fmt::format("sitter{}", index);
                sitter.Send(0, rooms::EncodeRequest(rooms::Hello{"bench", id, id, id}));
                sitter.Send(0, rooms::EncodeRequest(rooms::CreateRoom{fmt::format("S{:05}", index)}));
            } else if (const auto notice = event->Kind == Kinds::Received ? rooms::DecodeNotice(event->Bytes)
                                                                         : std::nullopt) {
                if (std::holds_alternative<rooms::Joined>(*notice)) seated[index] = true;
            }
        }
    }

    int Port, Places;
    double PerSecond;
    std::atomic<bool> Settled = false;
    std::atomic<int> Left = 0;
    std::atomic<int> RefusedCalls = 0, LetInCalls = 0;
    std::jthread Worker;
};

}  // namespace

std::string LoopbackAddress(int number) {
    return fmt::format("127.10.{}.{}", number / 250, number % 250 + 1);
}

RelayLoad DriveMatches(int port, int matches, const std::string& from, const std::function<void(RelayLoad&)>& whileIn,
                       const std::function<double()>& serverSeconds,
                       const std::function<void(const std::function<void()>&)>& beforeMeasure) {
    RelayLoad load{};
    std::deque<LoadClient> clients;  // A deque: a connection's library state must stay where it is.
    for (int number = 0; number < matches * 2; ++number) {
        number = Admit(clients, load, number, [&] { clients.emplace_back(port, number, from); });
        KeepAlive(clients);
    }
    if (beforeMeasure) beforeMeasure([&] {
        for (LoadClient& client : clients) client.KeepAlive();
    });
    const std::array<double, 5> before = Traffic(clients);
    load.P99Ms = Measure(clients, load, serverSeconds);
    const std::array<double, 5> after = Traffic(clients);
    const double messages = std::max(after[0] - before[0], 1.0);
    load.ServerDatagramsPerMessage = (after[1] - before[1]) / messages;
    load.ClientDatagramsPerMessage = (after[2] - before[2]) / messages;
    load.ServerAcknowledgementsAlonePerMessage = (after[3] - before[3]) / messages;
    load.ClientResends = static_cast<int>(after[4] - before[4]);
    load.LoadMicrosecondsPerMessage = load.LoadCores * load.MeasuredFor / messages * 1e6;
    load.ServerMicrosecondsPerMessage = load.ServerCores * load.MeasuredFor / messages * 1e6;
    load.Dropped += static_cast<int>(std::ranges::count_if(clients, &LoadClient::IsDropped));
    if (whileIn) whileIn(load);
    for (LoadClient& client : clients) client.Quit();
    return load;
}

RelayLoad MeasureRelayLoad(int matches, double refusalsPerSecond) {
    const ServerProcess server;
    std::optional<Refusals> refusals;
    int refusedBefore = 0;
    RelayLoad load = DriveMatches(
        server.Port(), matches, {},
        [&](RelayLoad& load) {
            load.ResidentMb = server.ResidentMegabytes();
            if (refusals) load.RefusedCalls = refusals->Refused() - refusedBefore, load.LetInCalls = refusals->LetIn();
        },
        [&] { return server.ProcessorSeconds(); },
        [&](const std::function<void()>& keepAlive) {
            if (refusalsPerSecond <= 0) return;
            refusals.emplace(server.Port(), rooms::RelayServer::Places - matches * 2, refusalsPerSecond);
            for (const auto limit = Clock::now() + LongestWait * 2; !refusals->IsSettled();) {
                if (Clock::now() > limit) Fail("the clients that take the server's last places do not answer");
                keepAlive();
            }
            load.PlacesLeft = refusals->PlacesLeft();
            refusedBefore = refusals->Refused();
        });
    refusals.reset();
    std::this_thread::sleep_for(SettlingTime);
    load.AfterCloseMb = server.ResidentMegabytes();
    return load;
}

RelayLoad MeasureWorldLoad(int servers, int matchesEach) {
    const PrivateRedis redis;
    std::vector<std::unique_ptr<ServerProcess>> world;
    for (int server = 0; server < servers; ++server) {
        world.push_back(std::make_unique<ServerProcess>("", std::vector<std::string>{"--rooms=" + redis.Address()}));
    }
    RelayLoad load{};
    std::deque<LoadClient> clients;  // A deque: a connection's library state must stay where it is.
    for (int number = 0; number < servers * matchesEach * 2; ++number) {
        const int match = number / 2;
        const int home = world[match % servers]->Port();
        const int asked = world[(match + 1) % servers]->Port();
        number = Admit(clients, load, number, [&] {
            clients.emplace_back(number % 2 == 0 ? home : PortOfRoom(asked, fmt::format("R{:05}", match), number),
                                 number, "");
        });
        KeepAlive(clients);
    }
    load.P99Ms = Measure(clients, load, [&] {
        double seconds = 0;
        for (const auto& server : world) seconds += server->ProcessorSeconds();
        return seconds;
    });
    load.Dropped += static_cast<int>(std::ranges::count_if(clients, &LoadClient::IsDropped));
    load.ResidentMb = world.front()->ResidentMegabytes();
    for (LoadClient& client : clients) client.Quit();
    return load;
}

}  // namespace kdtool
