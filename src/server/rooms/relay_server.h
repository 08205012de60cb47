#pragma once

#include <mutex>
#include <thread>

#include "server/rooms/endpoint.h"
#include "server/rooms/relay.h"

namespace rooms {

/// Serves a Relay over UDP, for as long as it lives. Moving datagrams is most of the work, so several threads share
/// it, each with a socket and the clients that came to it.
class RelayServer : private Relay::Network {
public:
    /// Port 0 takes a free one. Throws when it cannot listen. The games know the relay by its keys, which a server
    /// keeps from run to run; by default they last for this one only.
    RelayServer(const std::string& host, int port,
                std::shared_ptr<const ServerKeys> keys = std::make_shared<const ServerKeys>(ServerKeys::Make()));

    int Port() const { return BoundPort; }

private:
    /// A message for a client or, with none, the end of its connection.
    struct Order {
        int Peer;
        std::optional<std::string> Bytes;
    };

    void Serve(int lane, const std::stop_token& stop);
    /// Hands a lane's events to the relay, and returns what the lane has to do.
    std::vector<Order> Exchange(int lane, const std::vector<Endpoint::Event>& events);
    void Send(PeerId peer, std::string bytes) override;
    void Drop(PeerId peer) override;

    std::vector<Endpoint> Sockets;
    int BoundPort;
    std::mutex Guard;  ///< Of the orders and the rooms.
    std::vector<std::vector<Order>> Orders;
    Relay Rooms{*this};
    std::vector<std::jthread> Workers;
};

}  // namespace rooms
