#pragma once

#include <thread>

#include "server/rooms/endpoint.h"
#include "server/rooms/relay.h"

namespace rooms {

/// Serves a Relay over UDP, on a thread of its own, for as long as it lives.
class RelayServer : private Relay::Network {
public:
    /// Port 0 takes a free one. Throws when it cannot listen.
    RelayServer(const std::string& host, int port);

    int Port() const { return BoundPort; }

private:
    void Serve(const std::stop_token& stop);
    void Send(PeerId peer, std::string bytes) override { Socket.Send(peer, bytes); }
    void Drop(PeerId peer) override { Socket.Drop(peer); }

    Endpoint Socket;
    int BoundPort;
    Relay Rooms{*this};
    std::jthread Worker;
};

}  // namespace rooms
