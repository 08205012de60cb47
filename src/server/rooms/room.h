#pragma once

#include <array>
#include <functional>
#include <set>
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
    using Sender = std::function<void(PeerId, const Notice&)>;

    Room(std::string name, const CreateRoom& request, std::string version, Sender send);

    bool IsEmpty() const;
    bool Suits(const Hello& seeker, const Properties& wanted) const;
    /// The player's kept seat, else a free one. A kept seat may still hold his previous connection.
    std::optional<int> SeatFor(const Hello& player) const;
    std::optional<PeerId> Occupant(int seat) const { return Seats[seat].Peer; }

    void Enter(int seat, PeerId peer, const Hello& player, bool created);
    void Leave(int seat);

    void Handle(int seat, const SetVisible& request);
    void Handle(int seat, const SetRoomProperties& request);
    void Handle(int seat, SetProfile request);
    void Handle(int seat, RemoteCall request);
    void Handle(int seat, CreateObject request);
    void Handle(int seat, const DestroyObject& request);
    void Handle(int seat, const LoadScene& request);

    const std::string Name;

private:
    struct Place {
        bool Taken = false;
        std::optional<PeerId> Peer;
        bool Announced = false;  ///< The other player has been told that he is here.
        Member Who;
        std::string Secret;
        int LastObject = 0;
    };

    void Announce(int seat);
    bool IsPresent(const std::string& userId) const;
    void TellOthers(int seat, const Notice& notice) const;
    void TellAll(const Notice& notice) const { TellOthers(-1, notice); }

    std::string Version;
    Sender Send;
    bool Visible;
    std::array<Place, SeatCount> Seats;
    int MasterSeat = 0;
    Properties Shared;
    std::set<std::string> Final;  ///< Keys that were written once and for all.
    std::string Scene;
    std::vector<CreateObject> Objects;  ///< In the order of their creation.
};

}  // namespace rooms
