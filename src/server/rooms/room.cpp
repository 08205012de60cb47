#include "server/rooms/room.h"

#include <openssl/crypto.h>

#include <utility>

namespace rooms {
namespace {

// These bound a room's memory. A long match writes some 20,000 keys and has under 200 objects alive.
constexpr size_t MostRoomProperties = 60'000;
constexpr size_t MostProfileProperties = 64;
constexpr size_t MostObjects = 1000;
constexpr size_t MostObjectValues = 16;

void Require(bool holds, const char* rule) {
    if (!holds) throw Violation(rule);
}

bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void Apply(const Properties& changes, Properties& properties, size_t limit) {
    const size_t added =
        std::ranges::count_if(changes, [&](const auto& entry) { return !properties.contains(entry.first); });
    Require(properties.size() + added <= limit, "too many properties");
    for (const auto& [key, value] : changes) properties[key] = value;
}

}  // namespace

Room::Room(std::string name, const CreateRoom& request, std::string version, Sender send)
    : Name(std::move(name)),
      Version(std::move(version)),
      Send(std::move(send)),
      Visible(request.Visible),
      Shared(request.Initial) {}

bool Room::IsEmpty() const {
    return std::ranges::none_of(Seats, [](const Place& place) { return place.Peer.has_value(); });
}

bool Room::Suits(const Hello& seeker, const Properties& wanted) const {
    const auto matches = [&](const auto& entry) {
        return Shared.contains(entry.first) && Shared.at(entry.first) == entry.second;
    };
    return Visible && Scene.empty() && !IsPresent(seeker.UserId) && SeatFor(seeker) &&
           std::ranges::all_of(wanted, matches);
}

std::optional<int> Room::SeatFor(const Hello& player) const {
    if (player.Version != Version) return {};
    std::optional<int> free;
    for (int seat = SeatCount - 1; seat >= 0; --seat) {
        const Place& place = Seats[seat];
        if (!place.Taken) {
            free = seat;
        } else if (place.Who.UserId == player.UserId) {
            return !Scene.empty() && SameSecret(place.Secret, player.Secret) ? std::optional(seat) : std::nullopt;
        }
    }
    return Scene.empty() ? free : std::nullopt;
}

void Room::Enter(int seat, PeerId peer, const Hello& player, bool created) {
    Place& place = Seats[seat];
    if (!place.Taken) place = {.Taken = true, .Who = {seat, player.UserId, player.Nickname}, .Secret = player.Secret};
    if (IsEmpty()) MasterSeat = seat;
    place.Peer = peer;

    Joined joined{created, Name, seat, MasterSeat, place.LastObject, Shared};
    for (const Place& other : Seats) {
        if (other.Peer) joined.Members.push_back(other.Who);
    }
    Send(peer, joined);
    if (!Scene.empty()) Send(peer, LoadScene{Scene});
    for (const CreateObject& object : Objects) Send(peer, object);

    // A newcomer is announced with his profile, so that the other player never meets him without one.
    if (created || !place.Who.Profile.empty()) Announce(seat);
}

void Room::Announce(int seat) {
    Seats[seat].Announced = true;
    TellOthers(seat, MemberEntered{Seats[seat].Who});
}

void Room::Leave(int seat) {
    Place& place = Seats[seat];
    place.Peer.reset();
    if (std::exchange(place.Announced, false)) TellAll(MemberLeft{seat});
    if (Scene.empty()) place = {};
    if (MasterSeat == seat) MasterSeat = (seat + 1) % SeatCount;
}

void Room::Handle(int, const SetVisible& request) {
    Visible = request.Visible;
}

void Room::Handle(int, const SetRoomProperties& request) {
    if (IsPresent(request.UnlessPresent)) return;
    RoomChanged accepted{request.Changes};
    std::erase_if(accepted.Changes, [&](const auto& entry) {
        return Final.contains(entry.first) || (request.Once && Shared.contains(entry.first));
    });
    if (accepted.Changes.empty()) return;

    Apply(accepted.Changes, Shared, MostRoomProperties);
    if (request.Once) {
        for (const auto& entry : accepted.Changes) Final.insert(entry.first);
    }
    TellAll(accepted);
}

void Room::Handle(int seat, SetProfile request) {
    Place& place = Seats[request.Seat = seat];
    Apply(request.Changes, place.Who.Profile, MostProfileProperties);
    if (!place.Announced) Announce(seat);
    TellAll(request);
}

void Room::Handle(int seat, RemoteCall request) {
    request.Seat = seat;
    TellOthers(seat, request);
}

void Room::Handle(int seat, CreateObject request) {
    Place& place = Seats[request.Seat = seat];
    Require(request.Object > place.LastObject && request.Object % SeatCount == seat, "an object number is not its own");
    Require(Objects.size() < MostObjects && request.Data.size() <= MostObjectValues, "too many objects");
    place.LastObject = request.Object;
    TellOthers(seat, Objects.emplace_back(std::move(request)));
}

void Room::Handle(int seat, const DestroyObject& request) {
    const auto object = std::ranges::find(Objects, request.Object, &CreateObject::Object);
    if (object == Objects.end() || (object->Seat != seat && seat != MasterSeat)) return;
    Objects.erase(object);
    TellOthers(seat, request);
}

void Room::Handle(int seat, const LoadScene& request) {
    if (seat != MasterSeat || !Scene.empty() || request.Scene.empty()) return;
    Scene = request.Scene;
    TellAll(request);
}

bool Room::IsPresent(const std::string& userId) const {
    return std::ranges::any_of(Seats, [&](const Place& place) { return place.Peer && place.Who.UserId == userId; });
}

void Room::TellOthers(int seat, const Notice& notice) const {
    for (const Place& place : Seats) {
        if (place.Peer && place.Who.Seat != seat) Send(*place.Peer, notice);
    }
}

}  // namespace rooms
