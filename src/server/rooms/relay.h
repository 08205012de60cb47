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

    /// `now` is in seconds, from any start. `address` is where the client's datagrams come from, without the port.
    void Connected(PeerId peer, double now, std::string address = {});
    void Received(PeerId peer, std::string_view bytes, double now);
    void Disconnected(PeerId peer);

    size_t RoomCount() const { return Rooms.size(); }

private:
    struct Client {
        PeerId Peer;
        double Allowance;  ///< Bytes that it may still send at once.
        double LastHeard;
        std::string Address;
        std::optional<Hello> Identity;
        Room* Inside = nullptr;
        int Seat = 0;
    };

    /// Wrong names to join by, that an address may still try. Reconnecting does not earn more.
    struct Guesses {
        double Left;
        double LastCounted;
    };

    static void Meter(Client& client, size_t bytes, double now);
    void Dispatch(Client& client, const Request& request, double now);
    void Handle(Client& client, const Hello& request);
    void Handle(Client& client, const CreateRoom& request);
    void Handle(Client& client, const JoinRandom& request);
    void Handle(Client& client, const JoinByName& request);
    bool MayGuess(const Client& client);
    void CountWrongGuess(const Client& client);
    void Handle(Client& client, const LeaveRoom& request);
    void Enter(Client& client, Room& room, int seat, bool created);
    void Leave(Client& client);
    void Tell(PeerId peer, const Notice& notice) { Wire.Send(peer, EncodeNotice(notice)); }
    Room* Find(const std::string& name);
    /// Hands the memory of closed rooms back to the system, now and then.
    void Tidy();

    Network& Wire;
    const std::string Server;  ///< Tells this run of the relay from the ones before it.
    std::unordered_map<PeerId, Client> Clients;
    std::list<Room> Rooms;  ///< Oldest first, so that whoever has waited longest is matched first.
    std::unordered_map<std::string, Guesses> GuessesOf;
    double Now = 0;            ///< The latest time that the relay has been told.
    bool RoomsClosed = false;  ///< Since memory was last handed back.
    double LastTidied = 0;
};

}  // namespace rooms
