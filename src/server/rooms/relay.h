#pragma once

#include <list>
#include <unordered_map>

#include "server/rooms/room.h"

namespace rooms {

/// Puts clients into rooms and passes their messages on. It knows nothing of sockets, or of what the messages mean.
class Relay {
public:
    class Network {
    public:
        virtual ~Network() = default;
        virtual void Send(PeerId peer, std::string bytes) = 0;
        /// The relay has forgotten this client: end its connection.
        virtual void Drop(PeerId peer) = 0;
    };

    explicit Relay(Network& network);

    /// `now` is in seconds, from any start.
    void Connected(PeerId peer, double now);
    void Received(PeerId peer, std::string_view bytes, double now);
    void Disconnected(PeerId peer);

    size_t RoomCount() const { return Rooms.size(); }

private:
    struct Client {
        PeerId Peer;
        double Allowance;  ///< Bytes that it may still send at once.
        double LastHeard;
        std::optional<Hello> Identity;
        Room* Inside = nullptr;
        int Seat = 0;
    };

    static void Meter(Client& client, size_t bytes, double now);
    void Dispatch(Client& client, const Request& request);
    void Handle(Client& client, const Hello& request);
    void Handle(Client& client, const CreateRoom& request);
    void Handle(Client& client, const JoinRandom& request);
    void Handle(Client& client, const JoinByName& request);
    void Handle(Client& client, const LeaveRoom& request);
    void Enter(Client& client, Room& room, int seat, bool created);
    void Leave(Client& client);
    void Tell(PeerId peer, const Notice& notice) { Wire.Send(peer, EncodeNotice(notice)); }
    Room* Find(const std::string& name);

    Network& Wire;
    const std::string Server;  ///< Tells this run of the relay from the ones before it.
    std::unordered_map<PeerId, Client> Clients;
    std::list<Room> Rooms;  ///< Oldest first, so that whoever has waited longest is matched first.
    int RoomsNamed = 0;
};

}  // namespace rooms
