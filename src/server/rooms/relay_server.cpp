#include "server/rooms/relay_server.h"

#include <bitset>
#include <utility>

namespace rooms {
namespace {

constexpr int Lanes = 4;
constexpr int ClientsPerLane = 320;  ///< A thousand in all, however unevenly they are dealt.
constexpr int OrderCheckMs = 1;
constexpr int StopCheckMs = 20;

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RelayServer::RelayServer(const std::string& host, int port, std::shared_ptr<const ServerKeys> keys)
    : Sockets(Endpoint::Listen(host, port, Lanes, ClientsPerLane, LargestRequest, std::move(keys))),
      BoundPort(Sockets.front().Port()),
      Orders(Lanes) {
    for (int lane = 0; lane < Lanes; ++lane) {
        Workers.emplace_back([this, lane](const std::stop_token& stop) { Serve(lane, stop); });
    }
}

void RelayServer::Serve(int lane, const std::stop_token& stop) {
    Endpoint& socket = Sockets[lane];
    std::bitset<ClientsPerLane> connected;
    while (!stop.stop_requested()) {
        std::vector<Endpoint::Event> events;
        for (auto event = socket.Poll(connected.any() ? OrderCheckMs : StopCheckMs); event;
             event = socket.TakePending()) {
            connected[event->Peer] = event->Kind != Endpoint::Event::Kinds::Disconnected;
            events.push_back(std::move(*event));
        }
        for (const Order& order : Exchange(lane, events)) {
            if (order.Bytes) {
                socket.Send(order.Peer, *order.Bytes);
            } else {
                socket.Drop(order.Peer);
                connected[order.Peer] = false;
            }
        }
    }
    for (int peer = 0; peer < ClientsPerLane; ++peer) socket.Drop(peer);
}

std::vector<RelayServer::Order> RelayServer::Exchange(int lane, const std::vector<Endpoint::Event>& events) {
    const std::lock_guard lock(Guard);
    const double now = Seconds();
    for (const Endpoint::Event& event : events) {
        const PeerId peer = lane * ClientsPerLane + event.Peer;
        switch (event.Kind) {
            case Endpoint::Event::Kinds::Connected: Rooms.Connected(peer, now, event.Bytes); break;
            case Endpoint::Event::Kinds::Received: Rooms.Received(peer, event.Bytes, now); break;
            case Endpoint::Event::Kinds::Disconnected:
                Rooms.Disconnected(peer);
                // The next client to get this number must not get these.
                std::erase_if(Orders[lane], [&](const Order& order) { return order.Peer == event.Peer; });
                break;
        }
    }
    return std::exchange(Orders[lane], {});
}

void RelayServer::Send(PeerId peer, std::string bytes) {
    Orders[peer / ClientsPerLane].push_back({peer % ClientsPerLane, std::move(bytes)});
}

void RelayServer::Drop(PeerId peer) {
    Orders[peer / ClientsPerLane].push_back({peer % ClientsPerLane, std::nullopt});
}

}  // namespace rooms
