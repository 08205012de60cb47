#include "server/rooms/relay_server.h"

#include <malloc.h>

#include <chrono>
#include <limits>
#include <thread>

#include <utility>

namespace rooms {
namespace {

/// When every place is taken, a client that has been in no room for this long since its hello, or since it left its
/// last, gives its place up to the next who calls.
constexpr double RoomlessSeconds = 5;
/// While anyone is connected, a lane's turns begin this far apart at the least, and each reads all that has come
/// meanwhile. A turn costs much the same for one datagram as for a hundred, and a lane woken for each as it came spent
/// most of its time on waking and on the library's walk through all its connections; a message waits a turn at most.
constexpr auto TurnGap = std::chrono::microseconds(1000);
constexpr int StopCheckMs = 20;
constexpr size_t MostEventsPerTurn = 4096;
constexpr int MostReadsPerTurn = 64;
/// Silent newcomers are looked for this often.
constexpr double HelloCheckSeconds = 0.1;
/// How often memory that closed rooms have freed is handed back to the system.
constexpr double TrimSeconds = 1;

/// While a lane's thread hands its events to the relay, what the relay sends waits here, by lane, and goes to each
/// outbox in one go: taking another lane's outbox for each message made the lanes wait on each other.
thread_local std::vector<std::vector<RelayServer::Order>>* Staged = nullptr;

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RelayServer::RelayServer(const std::string& host, int port, std::shared_ptr<const ServerKeys> keys,
                         std::shared_ptr<Directory> world, std::function<void(const Hello&, const std::string&)> greeted)
    : OnGreeted(std::move(greeted)),
      Sockets(Endpoint::Listen(host, port, Lanes, Places, LargestRequest, std::move(keys))),
      BoundPort(Sockets.front().Port()),
      PeersPerLane(Sockets.front().PeerCount()),
      Outboxes(Lanes),
      Rooms(*this, std::move(world)) {
    for (int lane = 0; lane < Lanes; ++lane) {
        Workers.emplace_back([this, lane](const std::stop_token& stop) { Serve(lane, stop); });
    }
}

void RelayServer::Serve(int lane, const std::stop_token& stop) {
    using Kinds = Endpoint::Event::Kinds;
    Endpoint& socket = Sockets[lane];
    std::vector<bool> connected(PeersPerLane);
    /// When a client that has not spoken yet came, by the socket's own clock, which leaves out the lane's lateness.
    std::vector<std::optional<uint32_t>> silentSince(PeersPerLane);
    double helloChecked = 0;
    // Kept from turn to turn, so that a busy lane does not ask for their memory again at every turn.
    std::vector<Arrival> arrivals;
    std::vector<Order> orders;
    std::vector<std::vector<Order>> staged(Lanes);
    auto turnBegan = std::chrono::steady_clock::now() - TurnGap;
    while (!stop.stop_requested()) {
        arrivals.clear();
        const bool anyone = std::ranges::find(connected, true) != connected.end();
        if (anyone) std::this_thread::sleep_until(turnBegan + TurnGap);
        turnBegan = std::chrono::steady_clock::now();
        // Whatever has come, up to a bound: what is left waits for the next turn, which comes at once. The library
        // stops reading at a connection's start or end, so after one the socket is read again.
        bool cutShort = false;
        int reads = 1;
        const auto next = [&]() -> std::optional<Endpoint::Event> {
            if (arrivals.size() >= MostEventsPerTurn) return std::nullopt;
            if (auto event = socket.TakePending()) return event;
            if (!std::exchange(cutShort, false) || reads >= MostReadsPerTurn) return std::nullopt;
            ++reads;
            return socket.Poll(0);
        };
        for (auto event = socket.Poll(anyone ? 0 : StopCheckMs); event; event = next()) {
            cutShort = cutShort || event->Kind == Kinds::Connected || event->Kind == Kinds::Disconnected;
            connected[event->Peer] = event->Kind != Kinds::Disconnected;
            if (event->Kind == Kinds::Connected) {
                silentSince[event->Peer] = socket.Now();
            } else if (event->Kind == Kinds::Received || event->Kind == Kinds::Disconnected) {
                silentSince[event->Peer].reset();
            }
            std::optional<Request> message;
            std::optional<CallHeading> call;
            if (event->Kind == Kinds::Received && !(call = ReadCall(event->Bytes))) message = DecodeRequest(event->Bytes);
            arrivals.push_back({std::move(*event), std::move(message), call});
        }
        if (const double now = Seconds(); now - helloChecked >= HelloCheckSeconds) {
            helloChecked = now;
            std::vector<int> idle, roomless;
            if (socket.IsShort()) {
                const std::shared_lock lock(Guard);
                const PeerId first = lane * PeersPerLane, last = (lane + 1) * PeersPerLane;
                for (const PeerId peer : Rooms.Roomless(first, last, std::numeric_limits<double>::infinity()))
                    roomless.push_back(peer - first);
                if (socket.IsFull()) {
                    for (const PeerId peer : Rooms.Roomless(first, last, now - RoomlessSeconds))
                        idle.push_back(peer - first);
                }
            }
            // Those in no room from addresses that hold more than their share go at once.
            for (const int peer : socket.GiveUpBeyondShare(roomless)) {
                connected[peer] = false;
                silentSince[peer].reset();
                arrivals.push_back({{Kinds::Disconnected, peer}});
            }
            for (int peer = 0; peer < PeersPerLane; ++peer) {
                const bool silent = silentSince[peer] && socket.Now() - *silentSince[peer] >= limits::HelloMs;
                if (!connected[peer] || (!silent && !std::ranges::binary_search(idle, peer))) continue;
                socket.Drop(peer);
                connected[peer] = false;
                silentSince[peer].reset();
                arrivals.push_back({{Kinds::Disconnected, peer}});
            }
        }
        Exchange(lane, arrivals, orders, staged);
        for (const Order& order : orders) {
            if (order.Bytes) {
                socket.Send(order.Peer, *order.Bytes);
            } else {
                socket.Drop(order.Peer);
                connected[order.Peer] = false;
                silentSince[order.Peer].reset();
            }
        }
        // What the relay has passed on leaves now, not at the next turn.
        if (!orders.empty()) socket.Flush();
        if (lane == 0) GiveBackMemory();
    }
    for (int peer = 0; peer < PeersPerLane; ++peer) socket.Drop(peer);
}

void RelayServer::Exchange(int lane, std::vector<Arrival>& arrivals, std::vector<Order>& orders,
                           std::vector<std::vector<Order>>& staged) {
    using Kinds = Endpoint::Event::Kinds;
    const double now = Seconds();
    // The lock is taken whole only for the events that need it, in their turn among the others: one client's events
    // are handled in the order in which they came.
    std::shared_lock shared(Guard, std::defer_lock);
    std::unique_lock whole(Guard, std::defer_lock);
    const auto handOver = [&] {
        for (size_t to = 0; to < staged.size(); ++to) {
            if (staged[to].empty()) continue;
            const std::lock_guard lock(Outboxes[to].Guard);
            std::ranges::move(staged[to], std::back_inserter(Outboxes[to].Orders));
            staged[to].clear();
        }
    };
    // What was sent under a lock is handed over before it is let go, so that it cannot reach a client that has
    // left since, or the next one to get his number.
    const auto share = [&] {
        if (whole.owns_lock()) handOver(), whole.unlock();
        if (!shared.owns_lock()) shared.lock();
    };
    const auto takeWhole = [&] {
        if (shared.owns_lock()) handOver(), shared.unlock();
        if (!whole.owns_lock()) whole.lock();
    };
    Staged = &staged;
    std::string why;
    for (auto& [event, message, call] : arrivals) {
        const PeerId peer = lane * PeersPerLane + event.Peer;
        if (event.Kind == Kinds::Received) {
            share();
            Relay::InRoom outcome = Relay::InRoom::NeedsRelay;
            if (!call) {
                outcome = Rooms.ReceivedInRoom(peer, event.Bytes.size(), message, now, why);
            } else if ((outcome = Rooms.PassedInRoom(peer, event.Bytes, *call, now, why)) == Relay::InRoom::NeedsRelay) {
                message = DecodeRequest(event.Bytes);  // From one not in a room yet, for the relay to judge.
            }
            if (outcome == Relay::InRoom::Handled) continue;
            takeWhole();
            if (outcome == Relay::InRoom::Broke) {
                Rooms.Expel(peer, why);
            } else {
                Rooms.Received(peer, event.Bytes.size(), message, now);
            }
            continue;
        }
        takeWhole();
        if (event.Kind == Kinds::Connected) {
            Rooms.Connected(peer, now, event.Bytes);
        } else if (event.Kind == Kinds::Away || event.Kind == Kinds::Back) {
            Rooms.SetAway(peer, event.Kind == Kinds::Away, now);
        } else {
            Rooms.Disconnected(peer);
            // The next client to get this number must not get these.
            handOver();
            const std::lock_guard lock(Outboxes[lane].Guard);
            std::erase_if(Outboxes[lane].Orders, [&event = event](const Order& order) { return order.Peer == event.Peer; });
        }
    }
    handOver();
    Staged = nullptr;
    orders.clear();
    const std::lock_guard lock(Outboxes[lane].Guard);
    std::swap(Outboxes[lane].Orders, orders);
}

void RelayServer::GiveBackMemory() {
    // Freed memory stays with the process unless it is asked for back, and the relay's threads free into several pools.
    const double now = Seconds();
    if (now - Trimmed < TrimSeconds) return;
    Trimmed = now;
    const size_t rooms = [&] {
        const std::shared_lock lock(Guard);
        return Rooms.RoomCount();
    }();
    // Once more after the rooms have gone, for what their clients' connections held until they ended.
    const bool fewer = rooms < std::exchange(RoomsAtTrim, rooms);
    if (std::exchange(TrimAgain, fewer) || fewer) malloc_trim(0);
}

void RelayServer::Send(PeerId peer, std::string bytes) {
    if (Staged) return (*Staged)[peer / PeersPerLane].push_back({peer % PeersPerLane, std::move(bytes)});
    Outbox& outbox = Outboxes[peer / PeersPerLane];
    const std::lock_guard lock(outbox.Guard);
    outbox.Orders.push_back({peer % PeersPerLane, std::move(bytes)});
}

void RelayServer::Drop(PeerId peer) {
    if (Staged) return (*Staged)[peer / PeersPerLane].push_back({peer % PeersPerLane, std::nullopt});
    Outbox& outbox = Outboxes[peer / PeersPerLane];
    const std::lock_guard lock(outbox.Guard);
    outbox.Orders.push_back({peer % PeersPerLane, std::nullopt});
}

void RelayServer::Greeted(const Hello& hello, const std::string& address) {
    if (OnGreeted) OnGreeted(hello, address);
}

}  // namespace rooms
