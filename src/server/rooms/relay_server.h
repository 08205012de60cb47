#pragma once

#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "server/rooms/endpoint.h"
#include "server/rooms/relay.h"

namespace rooms {

/// Serves a Relay over UDP, for as long as it lives. Moving datagrams is most of the work, so several threads share
/// it, each with a socket and the clients that came to it.
class RelayServer : private Relay::Network {
public:
    /// Sockets on the one port, each served by a thread of its own.
    static constexpr int Lanes = 8;
    /// Connections in all: a thousand matches and more, however unevenly the system deals the callers out among the
    /// lanes.
    static constexpr int Places = 2560;

    /// Port 0 takes a free one. Throws when it cannot listen. The games know the relay by its keys, which a server
    /// keeps from run to run; by default they last for this one only. With no directory, the server is alone.
    /// `greeted` hears of each hello before its client is welcomed, on a lane's thread with the relay held.
    RelayServer(const std::string& host, int port,
                std::shared_ptr<const ServerKeys> keys = std::make_shared<const ServerKeys>(ServerKeys::Make()),
                std::shared_ptr<Directory> world = nullptr, std::function<void(const Hello&, const std::string&)> greeted = {});

    int Port() const { return BoundPort; }

    /// A message for a client or, with none, the end of its connection.
    struct Order {
        int Peer;
        std::optional<std::string> Bytes;
    };

private:

    /// An event with its message decoded, which the lane does before it takes the lock. A call is only read as far as
    /// passing it on needs.
    struct Arrival {
        Endpoint::Event Event;
        std::optional<Request> Message;
        std::optional<CallHeading> Call;
    };

    void Serve(int lane, const std::stop_token& stop);
    /// Hands a lane's events to the relay, and gives in `orders` what the lane has to do. `staged` holds, by lane,
    /// what the relay sends meanwhile.
    void Exchange(int lane, std::vector<Arrival>& arrivals, std::vector<Order>& orders,
                  std::vector<std::vector<Order>>& staged);
    /// What the relay has left for a lane to do.
    struct Outbox {
        std::mutex Guard;
        std::vector<Order> Orders;
    };
    void GiveBackMemory();
    void Send(PeerId peer, std::string bytes) override;
    void Drop(PeerId peer) override;
    void Greeted(const Hello& hello, const std::string& address) override;

    std::function<void(const Hello&, const std::string&)> OnGreeted;
    std::vector<Endpoint> Sockets;
    int BoundPort;
    int PeersPerLane;
    /// Of the relay: shared while lanes serve messages inside rooms, each room under its own lock, and whole for the
    /// rest, which changes who is where.
    std::shared_mutex Guard;
    std::vector<Outbox> Outboxes;
    Relay Rooms;
    double Trimmed = 0;  ///< Of the first lane alone, as are these rooms.
    size_t RoomsAtTrim = 0;
    bool TrimAgain = false;
    std::vector<std::jthread> Workers;
};

}  // namespace rooms
