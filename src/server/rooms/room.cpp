#include "server/rooms/room.h"

#include <openssl/crypto.h>

#include <utility>

#include "server/rooms/rules.h"

namespace rooms {
namespace {

// A match has under 200 objects alive.
constexpr size_t MostObjects = 1000;
constexpr size_t MostObjectValues = 16;
constexpr size_t LongestCallName = 64;

void Require(bool holds, const char* rule) {
    if (!holds) throw Violation(rule);
}

bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

/// What the properties take when stored.
size_t FootprintOf(const Properties& properties) {
    size_t bytes = 0;
    for (const auto& [key, value] : properties) bytes += Footprint(key, value);
    return bytes;
}

/// Where each change goes among the properties, and what writing them all adds to the stored state, or takes from it.
struct Placing {
    /// Of each change in turn: the first property that is not before it, and whether that is the change's own key.
    std::vector<std::pair<Properties::iterator, bool>> Places;
    std::ptrdiff_t Growth = 0;
};

/// Both are in order, so each key is looked for from where the one before it was: a zombie's or a player's keys lie
/// side by side, and a save finds each in a step or two rather than from the top.
Placing Locate(const Properties& changes, Properties& properties) {
    constexpr int NearSteps = 2;
    Placing placing;
    placing.Places.reserve(changes.size());
    auto next = properties.begin();
    for (const auto& [key, value] : changes) {
        for (int step = 0; next != properties.end() && next->first < key; ++step) {
            if (step == NearSteps) {
                next = properties.lower_bound(key);
                break;
            }
            ++next;
        }
        const bool there = next != properties.end() && next->first == key;
        placing.Growth += static_cast<std::ptrdiff_t>(Footprint(key, value)) -
                          (there ? static_cast<std::ptrdiff_t>(Footprint(key, next->second)) : 0);
        placing.Places.emplace_back(next, there);
    }
    return placing;
}

/// Writes the changes where `Locate` found that they go. Whatever goes in goes before its place, which therefore stays
/// right for the changes after it.
void Write(const Properties& changes, Properties& properties, const Placing& placing) {
    auto place = placing.Places.begin();
    for (const auto& [key, value] : changes) {
        const auto& [at, there] = *place++;
        if (there) {
            at->second = value;
        } else {
            properties.emplace_hint(at, key, value);
        }
    }
}

}  // namespace

Room::Room(std::string name, const CreateRoom& request, std::string version, Sender send)
    : Name(std::move(name)),
      Version(std::move(version)),
      Send(std::move(send)),
      Visible(request.Visible),
      Shared(request.Initial),
      Lobby(FootprintOf(request.Initial)) {}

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

void Room::Enter(int seat, PeerId peer, const Hello& player, bool created, double now) {
    Place& place = Seats[seat];
    if (!place.Taken) place = {.Taken = true, .Who = {seat, player.UserId, player.Nickname}, .Secret = player.Secret};
    if (IsEmpty()) MasterSeat = seat;
    place.Peer = peer;
    place.Silent = false;
    if (!Scene.empty()) place.Outside = now;

    Joined joined{created, Name, seat, MasterSeat, place.LastObject, Shared};
    for (const Place& other : Seats) {
        if (other.Peer) joined.Members.push_back(other.Who);
    }
    Tell(peer, joined);
    if (!Scene.empty()) Tell(peer, LoadScene{Scene});
    for (const CreateObject& object : Objects) Tell(peer, object);
    for (int other = 0; other < SeatCount; ++other) {
        if (Seats[other].Peer && Seats[other].Silent && other != seat) Tell(peer, MemberAway{other, true});
    }

    // A newcomer is announced with his profile, so that the other player never meets him without one.
    if (created || !place.Who.Profile.empty()) Announce(seat);
}

void Room::Announce(int seat) {
    Seats[seat].Announced = true;
    TellOthers(seat, MemberEntered{Seats[seat].Who});
}

void Room::Leave(int seat, double now) {
    Place& place = Seats[seat];
    place.Peer.reset();
    // One who falls silent and then is dropped for it has gone once, since he fell silent.
    if (!std::exchange(place.Silent, false)) {
        place.LeftAt = now;
        if (!Scene.empty()) ++place.Departures;
    }
    if (std::exchange(place.Announced, false)) TellAll(MemberLeft{seat});
    if (Scene.empty()) place = {};
    if (MasterSeat == seat) MasterSeat = (seat + 1) % SeatCount;
}

void Room::SetAway(int seat, bool away, double now) {
    Place& place = Seats[seat];
    if (!place.Peer || place.Silent == away) return;
    place.Silent = away;
    if (away) {
        place.LeftAt = now;
        if (!Scene.empty()) ++place.Departures;
    }
    if (place.Announced) TellOthers(seat, MemberAway{seat, away});
}

void Room::Handle(int, const SetVisible& request, double) {
    Visible = request.Visible;
}

void Room::Handle(int seat, SetRoomProperties request, double now) {
    if (IsPresent(request.UnlessPresent)) return;
    const Place& other = Seats[(seat + 1) % SeatCount];
    const Standing standing{.Writer = Seats[seat].Who.UserId,
                            .Opponent = other.Taken ? &other.Who.UserId : nullptr,
                            .OpponentPresent = other.Peer && !other.Silent,
                            .OpponentAway = other.Taken && (!other.Peer || other.Silent) ? now - other.LeftAt : 0,
                            .OpponentDepartures = other.Departures,
                            .OpponentOutside = other.Peer && other.Outside ? now - *other.Outside : 0,
                            .Running = !Scene.empty(),
                            .Master = seat == MasterSeat,
                            .Room = Shared,
                            .Zombies = Zombies};
    Notice notice{RoomChanged{std::move(request.Changes)}};
    RoomChanged& accepted = std::get<RoomChanged>(notice);
    // Keys that stay once written, by their place in the accepted changes, whose entries do not move.
    std::vector<const std::string*> finals;
    std::erase_if(accepted.Changes, [&](const auto& entry) {
        bool final = false;
        const Judgement judgement = JudgeRoomWrite(standing, entry.first, entry.second, final);
        Require(judgement != Judgement::Refuse, "a key that is not his to write");
        final = final || request.Once;
        const bool dropped = judgement == Judgement::Skip || Final.contains(entry.first) ||
                             (final && Shared.contains(entry.first));
        if (final && !dropped) finals.push_back(&entry.first);
        return dropped;
    });
    if (accepted.Changes.empty()) return;

    const Placing placing = Locate(accepted.Changes, Shared);
    Charge(seat, static_cast<size_t>(std::max<std::ptrdiff_t>(placing.Growth, 0)));
    Write(accepted.Changes, Shared, placing);
    Place& writer = Seats[seat];
    for (const auto& [key, value] : accepted.Changes) {
        if (IsInMatchKey(key, writer.Who.UserId))
            writer.Outside = std::get<bool>(value) ? std::nullopt : std::optional(now);
    }
    for (const std::string* key : finals) Final.insert(*key);
    TellAll(notice);
}

void Room::Handle(int seat, SetProfile request, double) {
    Place& place = Seats[request.Seat = seat];
    Require(std::ranges::all_of(request.Changes,
                                [](const auto& entry) { return IsProfileEntry(entry.first, entry.second); }),
            "a profile entry that no player has");
    const Placing placing = Locate(request.Changes, place.Who.Profile);
    Charge(seat, static_cast<size_t>(std::max<std::ptrdiff_t>(placing.Growth, 0)));
    Write(request.Changes, place.Who.Profile, placing);
    if (!place.Announced) Announce(seat);
    TellAll(Notice(std::move(request)));
}

/// A call may cross the removal of its object on the way; the director, number 0, is part of the scene.
void Room::Handle(int seat, RemoteCall request, double) {
    if (!Passes({request.Object, request.Name.size(), request.Arguments.size()})) return;
    request.Seat = seat;
    TellOthers(seat, Notice(std::move(request)));
}

void Room::Pass(int seat, const CallHeading& call, std::string bytes) {
    if (!Passes(call)) return;
    MakeCallNotice(bytes, seat);
    TellOthers(seat, std::move(bytes));
}

bool Room::Passes(const CallHeading& call) const {
    Require(call.NameSize <= LongestCallName && call.ArgumentCount <= MostObjectValues, "an overlong call");
    return call.Object == 0 || std::ranges::find(Objects, call.Object, &CreateObject::Object) != Objects.end();
}

void Room::Handle(int seat, CreateObject request, double) {
    Place& place = Seats[request.Seat = seat];
    Require(request.Object > place.LastObject && request.Object % SeatCount == seat, "an object number is not its own");
    Require(Objects.size() < MostObjects && request.Data.size() <= MostObjectValues, "too many objects");
    Charge(seat, Footprint(request.Path, request.Data));
    if (const std::optional<int> zombie = ZombieIdOf(request.Path, request.Data)) Zombies.insert(*zombie);
    place.LastObject = request.Object;
    TellOthers(seat, Objects.emplace_back(std::move(request)));
}

/// Every object is removed by the device that made it: the other asks it to by a call. Nobody else may, so that
/// neither player's objects can be taken from him.
void Room::Handle(int seat, const DestroyObject& request, double) {
    const auto object = std::ranges::find(Objects, request.Object, &CreateObject::Object);
    if (object == Objects.end()) return;
    Require(object->Seat == seat, "the removal of another player's object");
    Seats[seat].Stored -= std::min(Seats[seat].Stored, Footprint(object->Path, object->Data));
    Objects.erase(object);
    TellOthers(seat, request);
}

void Room::Handle(int seat, const LoadScene& request, double now) {
    if (seat != MasterSeat || !Scene.empty() || request.Scene.empty()) return;
    if (!CanStart(Shared, Seats[0].Who.UserId, Seats[1].Who.UserId)) return;
    Scene = request.Scene;
    for (Place& place : Seats) place.Outside = now;
    TellAll(request);
}

void Room::Charge(int seat, size_t bytes) {
    Require(Seats[seat].Stored + bytes <= SeatBudget && Stored() + bytes <= RoomBudget,
            "a room filled past its budget");
    Seats[seat].Stored += bytes;
}

bool Room::IsPresent(const std::string& userId) const {
    return std::ranges::any_of(Seats, [&](const Place& place) { return place.Peer && place.Who.UserId == userId; });
}

void Room::TellOthers(int seat, const Notice& notice) const {
    if (std::ranges::any_of(Seats, [&](const Place& place) { return place.Peer && place.Who.Seat != seat; }))
        TellOthers(seat, EncodeNotice(notice));
}

void Room::TellOthers(int seat, std::string bytes) const {
    std::array<PeerId, SeatCount> peers{};
    size_t count = 0;
    for (const Place& place : Seats) {
        if (place.Peer && place.Who.Seat != seat) peers[count++] = *place.Peer;
    }
    if (count > 0) Send(std::span(peers.data(), count), std::move(bytes));
}

}  // namespace rooms
