#pragma once

#include <list>
#include <mutex>
#include <unordered_map>

#include "server/rooms/directory.h"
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
        /// A client has said who it is, before it is welcomed, so before anyone can see its user id in a room.
        virtual void Greeted(const Hello& /*hello*/, const std::string& /*address*/) {}
    };

    /// With no directory, the relay is alone in its world.
    explicit Relay(Network& network, std::shared_ptr<Directory> world = nullptr);

    /// Of wrong names to join by: how many may be tried at once, and how fast more are earned.
    struct Allowance {
        double Most;
        double PerSecond;
    };

    /// `now` is in seconds, from any start. `address` is where the client's datagrams come from, without the port.
    void Connected(PeerId peer, double now, std::string address = {});
    void Received(PeerId peer, std::string_view bytes, double now);
    /// The same for a message decoded beforehand, nothing when it was malformed, so that a server can decode outside
    /// its lock. `size` is its length in bytes.
    void Received(PeerId peer, size_t size, const std::optional<Request>& request, double now);
    void Disconnected(PeerId peer);
    /// The client has not been heard from for a while, or is heard again; its connection still stands.
    void SetAway(PeerId peer, bool away, double now);

    /// What became of a message offered to `ReceivedInRoom`.
    enum class InRoom { Handled, NeedsRelay, Broke };
    /// The same as `Received` for a message that stays inside its sender's room, which is nearly all of a match's
    /// traffic. Several threads may call it at once, for different clients, as long as none calls anything else
    /// meanwhile: each room is served by one at a time, so that its messages keep one order. What needs more than its
    /// room comes back as NeedsRelay, untouched, for `Received`; a message that breaks the rules comes back as Broke,
    /// with the reason in `why`, for `Expel`. A message that is handled is moved from.
    InRoom ReceivedInRoom(PeerId peer, size_t size, std::optional<Request>& request, double now,
                          std::string& why);
    /// The same for a call that `ReadCall` has read, whose bytes go on as they are: moved from when it is handled,
    /// untouched otherwise.
    InRoom PassedInRoom(PeerId peer, std::string& bytes, const CallHeading& call, double now, std::string& why);
    /// Drops a client that broke the rules.
    void Expel(PeerId peer, const std::string& why);

    size_t RoomCount() const { return Rooms.size(); }
    /// The clients numbered from `first` to below `last` that have said hello and have been in no room since
    /// `before`, in order. Safe beside `ReceivedInRoom`.
    std::vector<PeerId> Roomless(PeerId first, PeerId last, double before) const;

private:
    struct Client {
        PeerId Peer;
        double Allowance;  ///< Bytes that it may still send at once.
        double LastHeard;
        std::string Address;
        std::optional<Hello> Identity;
        Room* Inside = nullptr;
        int Seat = 0;
        double RoomlessSince = 0;  ///< Of a client in no room: when it said hello or left its last.
    };

    /// Wrong names to join by, that an address or a player may still try. Reconnecting does not earn more.
    struct Guesses {
        double Left;
        double LastCounted;

        double LeftAt(double now, const Allowance& allowance) const;
    };

    static void Meter(Client& client, size_t bytes, double now);
    void Dispatch(Client& client, const Request& request, double now);
    void Handle(Client& client, const Hello& request);
    void Handle(Client& client, const CreateRoom& request);
    void Handle(Client& client, const JoinRandom& request);
    void Handle(Client& client, const JoinByName& request);
    bool MayGuess(const Client& client) const;
    void CountWrongGuess(const Client& client);
    void Handle(Client& client, const LeaveRoom& request);
    void Enter(Client& client, Room& room, int seat, bool created);
    /// Lets a searcher into the oldest room of this server that is open to him; false when there is none.
    bool JoinOpenRoomHere(Client& client, const Properties& wanted);
    void Leave(Client& client);
    void Tell(PeerId peer, const Notice& notice) { Wire.Send(peer, EncodeNotice(notice)); }
    Room* Find(const std::string& name);

    Network& Wire;
    const std::shared_ptr<Directory> World;
    const std::string Server;  ///< Tells this run of the relay from the ones before it.
    std::unordered_map<PeerId, Client> Clients;
    std::list<Room> Rooms;  ///< Oldest first, so that whoever has waited longest is matched first.
    std::unordered_map<std::string, Guesses> GuessesOf;  ///< By address.
    std::unordered_map<std::string, Guesses> GuessesBy;  ///< By address and user id.
    double Now = 0;            ///< The latest time that the relay has been told.
};

}  // namespace rooms
