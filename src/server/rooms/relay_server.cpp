#include "server/rooms/relay_server.h"

namespace rooms {
namespace {

constexpr int MostClients = 1024;
constexpr int StopCheckMs = 20;

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RelayServer::RelayServer(const std::string& host, int port)
    : Socket(Endpoint::Listen(host, port, MostClients, LargestRequest)),
      BoundPort(Socket.Port()),
      Worker([this](const std::stop_token& stop) { Serve(stop); }) {}

void RelayServer::Serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        const std::optional<Endpoint::Event> event = Socket.Poll(StopCheckMs);
        if (!event) continue;
        switch (event->Kind) {
            case Endpoint::Event::Kinds::Connected: Rooms.Connected(event->Peer, Seconds()); break;
            case Endpoint::Event::Kinds::Received: Rooms.Received(event->Peer, event->Bytes, Seconds()); break;
            case Endpoint::Event::Kinds::Disconnected: Rooms.Disconnected(event->Peer); break;
        }
    }
    for (PeerId peer = 0; peer < MostClients; ++peer) Socket.Drop(peer);
}

}  // namespace rooms
