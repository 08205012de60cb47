#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <set>
#include <span>
#include <stdexcept>

#include "server/rooms/messages.h"

namespace rooms {

using PeerId = int;

/// A client broke the rules or a limit. The relay drops it.
struct Violation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Two seats and all that a player needs in order to come back to a match. Once its scene is loaded the match is
/// running, and the seat of a player who drops out is kept for him.
class Room {
public:
    /// Sends one notice, as its bytes, to each of the peers.
    using Sender = std::function<void(std::span<const PeerId>, std::string)>;

    Room(std::string name, const CreateRoom& request, std::string version, Sender send);

    bool IsEmpty() const;
    bool Suits(const Hello& seeker, const Properties& wanted) const;
    /// The player's kept seat, else a free one. A kept seat may still hold his previous connection.
    std::optional<int> SeatFor(const Hello& player) const;
    std::optional<PeerId> Occupant(int seat) const { return Seats[seat].Peer; }
    /// The seat is kept for a player who has been in it.
    bool IsKept(int seat) const { return Seats[seat].Taken; }

    /// `now` in seconds, as the relay counts them.
    void Enter(int seat, PeerId peer, const Hello& player, bool created, double now);
    void Leave(int seat, double now);
    /// His connection stands, but nothing has been heard from him for a while; to the rules he has left meanwhile.
    void SetAway(int seat, bool away, double now);

    // Each checks the request against the room's rules, and throws a Violation for what no honest client sends.
    void Handle(int seat, const SetVisible& request, double now);
    void Handle(int seat, SetRoomProperties request, double now);
    void Handle(int seat, SetProfile request, double now);
    void Handle(int seat, RemoteCall request, double now);
    /// The same for a call as it came, whose bytes go on as they are, with the seat put in.
    void Pass(int seat, const CallHeading& call, std::string bytes);
    void Handle(int seat, CreateObject request, double now);
    void Handle(int seat, const DestroyObject& request, double now);
    void Handle(int seat, const LoadScene& request, double now);

    /// What its stored state costs, in bytes as the rules count them.
    size_t Stored() const { return Seats[0].Stored + Seats[1].Stored + Lobby; }

    const std::string Name;
    /// Held by whoever handles a message inside the room while other rooms are being served.
    std::mutex Serving;

private:
    struct Place {
        bool Taken = false;
        std::optional<PeerId> Peer;
        bool Announced = false;  ///< The other player has been told that he is here.
        Member Who;
        std::string Secret;
        int LastObject = 0;
        bool Silent = false;            ///< Connected, but not heard from for a while.
        double LeftAt = 0;              ///< While he is away.
        std::optional<double> Outside;  ///< Since when he has been in the running match's room but not in the match.
        int Departures = 0;             ///< Since the match began.
        size_t Stored = 0;              ///< The cost of what he has added to the room.
    };

    void Announce(int seat);
    /// Whether a call goes on: one for an object that has gone meanwhile does not. Throws for one that is too long.
    bool Passes(const CallHeading& call) const;
    /// Charges the seat for `bytes` more of stored state.
    void Charge(int seat, size_t bytes);
    bool IsPresent(const std::string& userId) const;
    void Tell(PeerId peer, const Notice& notice) const { Send(std::span(&peer, 1), EncodeNotice(notice)); }
    void TellOthers(int seat, const Notice& notice) const;
    void TellOthers(int seat, std::string bytes) const;
    void TellAll(const Notice& notice) const { TellOthers(-1, notice); }

    std::string Version;
    Sender Send;
    bool Visible;
    std::array<Place, SeatCount> Seats;
    int MasterSeat = 0;
    Properties Shared;
    size_t Lobby = 0;             ///< The cost of the properties given at creation.
    std::set<std::string> Final;  ///< Keys that were written once and for all.
    std::set<int> Zombies;        ///< The ids of the zombies made here, which their keys begin with.
    std::string Scene;
    std::vector<CreateObject> Objects;  ///< In the order of their creation.
};

}  // namespace rooms
