#include "server/rooms/relay.h"

#include <openssl/rand.h>

#include <random>
#include <utility>

#include "engine/core/log.h"
#include "server/rooms/rules.h"

namespace rooms {
namespace {

// A client in a crowded battle sends about 200 kB a second.
constexpr double BytesPerSecond = 2e6;
constexpr double BurstBytes = 8e6;
constexpr size_t LeastCharge = 256;  ///< So that a flood of tiny messages counts too.

/// Begins the names that the relay chooses; no client may ask for one. The rest is random, so that nobody can guess
/// it: such a room takes newcomers only by a random join.
constexpr char ChosenNameMark = '#';
constexpr int ChosenNameBytes = 16;

/// A friend who mistypes a code a few times is not held up; one player cannot try more than this, however he
/// reconnects. Many players may share an address, as a carrier's phones do, so one player who has used his guesses up
/// costs the others nothing; but all of them together, as one who makes up a new user id for each try, have only so
/// many more.
constexpr Relay::Allowance PlayerGuesses{10, 1.0 / 6};
constexpr Relay::Allowance AddressGuesses{100, 1};
constexpr size_t GuessersRemembered = 4096;

std::string PlayerAt(const std::string& address, const std::string& user) {
    return address + '\n' + user;
}

std::string ChosenName() {
    unsigned char bytes[ChosenNameBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no randomness for a room's name");
    std::string name(1, ChosenNameMark);
    for (const unsigned char byte : bytes) name += fmt::format("{:02x}", byte);
    return name;
}

std::string NewServerName() {
    std::random_device noise;
    return fmt::format("{:08x}{:08x}", noise(), noise());
}

}  // namespace

Relay::Relay(Network& network, std::shared_ptr<Directory> world)
    : Wire(network), World(world ? std::move(world) : std::make_shared<LocalDirectory>()), Server(NewServerName()) {}

void Relay::Connected(PeerId peer, double now, std::string address) {
    Now = std::max(Now, now);
    Clients[peer] = {peer, BurstBytes, now, std::move(address)};
}

void Relay::Received(PeerId peer, std::string_view bytes, double now) {
    Received(peer, bytes.size(), DecodeRequest(bytes), now);
}

void Relay::Received(PeerId peer, size_t size, const std::optional<Request>& request, double now) {
    const auto client = Clients.find(peer);
    if (client == Clients.end()) return;
    Now = std::max(Now, now);
    try {
        Meter(client->second, size, now);
        if (!request) throw Violation("a malformed message");
        Dispatch(client->second, *request, now);
    } catch (const Violation& violation) {
        Expel(peer, violation.what());
    }
}

Relay::InRoom Relay::ReceivedInRoom(PeerId peer, size_t size, std::optional<Request>& request, double now,
                                    std::string& why) {
    const auto found = Clients.find(peer);
    if (found == Clients.end() || !request || !found->second.Identity || !found->second.Inside) return InRoom::NeedsRelay;
    Client& client = found->second;
    return std::visit(
        [&](auto& message) {
            if constexpr (requires { client.Inside->Handle(client.Seat, message, now); }) {
                const std::lock_guard lock(client.Inside->Serving);
                try {
                    Meter(client, size, now);
                    client.Inside->Handle(client.Seat, std::move(message), now);
                    return InRoom::Handled;
                } catch (const Violation& violation) {
                    why = violation.what();
                    return InRoom::Broke;
                }
            } else {
                return InRoom::NeedsRelay;
            }
        },
        *request);
}

Relay::InRoom Relay::PassedInRoom(PeerId peer, std::string& bytes, const CallHeading& call, double now,
                                  std::string& why) {
    const auto found = Clients.find(peer);
    if (found == Clients.end() || !found->second.Identity || !found->second.Inside) return InRoom::NeedsRelay;
    Client& client = found->second;
    const std::lock_guard lock(client.Inside->Serving);
    try {
        Meter(client, bytes.size(), now);
        client.Inside->Pass(client.Seat, call, std::move(bytes));
        return InRoom::Handled;
    } catch (const Violation& violation) {
        why = violation.what();
        return InRoom::Broke;
    }
}

void Relay::Expel(PeerId peer, const std::string& why) {
    if (!Clients.contains(peer)) return;
    engine::LogWarning("dropped client {}: {}", peer, why);
    Disconnected(peer);
    Wire.Drop(peer);
}

void Relay::SetAway(PeerId peer, bool away, double now) {
    const auto client = Clients.find(peer);
    if (client == Clients.end() || !client->second.Inside) return;
    Now = std::max(Now, now);
    client->second.Inside->SetAway(client->second.Seat, away, Now);
}

void Relay::Disconnected(PeerId peer) {
    if (auto client = Clients.extract(peer)) Leave(client.mapped());
}

void Relay::Meter(Client& client, size_t bytes, double now) {
    const double earned = (now - std::exchange(client.LastHeard, now)) * BytesPerSecond;
    client.Allowance =
        std::min(client.Allowance + earned, BurstBytes) - static_cast<double>(std::max(bytes, LeastCharge));
    if (client.Allowance < 0) throw Violation("a flood of messages");
}

void Relay::Dispatch(Client& client, const Request& request, double now) {
    if (client.Identity.has_value() == std::holds_alternative<Hello>(request))
        throw Violation("hello comes first, once");
    std::visit(
        [&](const auto& message) {
            if constexpr (requires { client.Inside->Handle(client.Seat, message, now); }) {
                // Outside a room these are only late, not wrong.
                if (client.Inside) client.Inside->Handle(client.Seat, message, now);
            } else {
                Handle(client, message);
            }
        },
        request);
}

void Relay::Handle(Client& client, const Hello& request) {
    if (request.UserId.empty() || request.Secret.empty()) throw Violation("no user id or secret");
    if (request.UserId.size() > LongestKey / 2) throw Violation("an overlong user id");
    client.Identity = request;
    client.RoomlessSince = Now;
    Wire.Greeted(request, client.Address);
    Tell(client.Peer, Welcome{Server});
}

void Relay::Handle(Client& client, const CreateRoom& request) {
    const auto isLobbyEntry = [](const auto& entry) { return IsLobbyEntry(entry.first, entry.second); };
    if (!std::ranges::all_of(request.Initial, isLobbyEntry)) throw Violation("a room property that no lobby has");
    if (client.Inside || request.Name.starts_with(ChosenNameMark) || Find(request.Name)) {
        return Tell(client.Peer, Refused{Refusal::CannotCreate});
    }
    std::string name = request.Name.empty() ? ChosenName() : request.Name;
    if (request.Visible && request.Name.empty()) {
        // A search makes this room after it found none; another one may have made one meanwhile, here or elsewhere.
        // Both then meet in the older room rather than each wait alone in his own.
        if (JoinOpenRoomHere(client, request.Initial)) return;
        Directory::Offering offering = World->ClaimUnlessOpen(name, *client.Identity, request.Initial);
        if (offering.Elsewhere) return Tell(client.Peer, std::move(offering.Elsewhere->Where));
        if (!offering.Claimed) return Tell(client.Peer, Refused{Refusal::CannotCreate});
    } else {
        if (!World->Claim(name)) return Tell(client.Peer, Refused{Refusal::CannotCreate});
        if (request.Visible) World->Offer(name, client.Identity->Version, request.Initial);
    }
    // Encoded once for all who are told.
    const auto send = [this](std::span<const PeerId> peers, std::string bytes) {
        for (size_t index = 0; index + 1 < peers.size(); ++index) Wire.Send(peers[index], bytes);
        Wire.Send(peers.back(), std::move(bytes));
    };
    Enter(client, Rooms.emplace_back(std::move(name), request, client.Identity->Version, send), 0, true);
}

void Relay::Handle(Client& client, const JoinRandom& request) {
    const auto isLobbyEntry = [](const auto& entry) { return IsLobbyEntry(entry.first, entry.second); };
    if (!std::ranges::all_of(request.Wanted, isLobbyEntry)) throw Violation("a room property that no lobby has");
    if (client.Inside) return Tell(client.Peer, Refused{Refusal::CannotJoin});
    if (JoinOpenRoomHere(client, request.Wanted)) return;
    if (std::optional<Directory::Taken> taken = World->TakeOpen(*client.Identity, request.Wanted)) {
        return Tell(client.Peer, std::move(taken->Where));
    }
    Tell(client.Peer, Refused{Refusal::NoRandomRoom});
}

bool Relay::JoinOpenRoomHere(Client& client, const Properties& wanted) {
    for (Room& room : Rooms) {
        if (room.Suits(*client.Identity, wanted) && World->Withdraw(room.Name)) {
            Enter(client, room, *room.SeatFor(*client.Identity), false);
            return true;
        }
    }
    return false;
}

/// A room that the relay named takes by name only the players who have a seat in it, coming back, and, while it is
/// open to a random join, one for whom another server of the world has kept its free seat.
void Relay::Handle(Client& client, const JoinByName& request) {
    if (client.Inside || !MayGuess(client)) return Tell(client.Peer, Refused{Refusal::CannotJoin});
    Room* room = Find(request.Name);
    std::optional<Moved> elsewhere = room ? std::nullopt : World->Locate(request.Name);
    if (elsewhere) return Tell(client.Peer, std::move(*elsewhere));
    std::optional<int> seat = room ? room->SeatFor(*client.Identity) : std::nullopt;
    if (seat && request.Name.starts_with(ChosenNameMark) && !room->IsKept(*seat) &&
        !(room->Suits(*client.Identity, {}) && World->TakeKeptSeat(request.Name, *client.Identity))) {
        seat.reset();
    }
    if (!seat) {
        CountWrongGuess(client);
        return Tell(client.Peer, Refused{Refusal::CannotJoin});
    }

    // He is back before his old connection has timed out.
    if (const std::optional<PeerId> stale = room->Occupant(*seat)) {
        room->Leave(*seat, Now);
        Clients.erase(*stale);
        Wire.Drop(*stale);
    }
    Enter(client, *room, *seat, false);
}

double Relay::Guesses::LeftAt(double now, const Allowance& allowance) const {
    return std::min(Left + (now - LastCounted) * allowance.PerSecond, allowance.Most);
}

bool Relay::MayGuess(const Client& client) const {
    const auto left = [this](const auto& guesses, const std::string& key, const Allowance& allowance) {
        const auto found = guesses.find(key);
        return found == guesses.end() || found->second.LeftAt(Now, allowance) >= 1;
    };
    return left(GuessesOf, client.Address, AddressGuesses) &&
           left(GuessesBy, PlayerAt(client.Address, client.Identity->UserId), PlayerGuesses);
}

void Relay::CountWrongGuess(const Client& client) {
    const auto count = [this](auto& guesses, const std::string& key, const Allowance& allowance) {
        if (guesses.size() >= GuessersRemembered && !guesses.contains(key)) {
            // Those that have earned all their guesses back are as good as new.
            std::erase_if(guesses,
                          [&](const auto& entry) { return entry.second.LeftAt(Now, allowance) >= allowance.Most; });
        }
        Guesses& left = guesses.try_emplace(key, Guesses{allowance.Most, Now}).first->second;
        left = {left.LeftAt(Now, allowance) - 1, Now};
    };
    count(GuessesOf, client.Address, AddressGuesses);
    count(GuessesBy, PlayerAt(client.Address, client.Identity->UserId), PlayerGuesses);
}

void Relay::Handle(Client& client, const LeaveRoom&) {
    Leave(client);
    Tell(client.Peer, Left{});
}

void Relay::Enter(Client& client, Room& room, int seat, bool created) {
    client.Inside = &room;
    client.Seat = seat;
    room.Enter(seat, client.Peer, *client.Identity, created, Now);
}

void Relay::Leave(Client& client) {
    Room* room = std::exchange(client.Inside, nullptr);
    if (!room) return;
    client.RoomlessSince = Now;
    room->Leave(client.Seat, Now);
    if (room->IsEmpty()) {
        World->Closed(room->Name);
        Rooms.remove_if([room](const Room& other) { return &other == room; });
    }
}

std::vector<PeerId> Relay::Roomless(PeerId first, PeerId last, double before) const {
    std::vector<PeerId> roomless;
    for (const auto& [peer, client] : Clients) {
        if (peer >= first && peer < last && client.Identity && !client.Inside && client.RoomlessSince < before)
            roomless.push_back(peer);
    }
    std::ranges::sort(roomless);
    return roomless;
}

Room* Relay::Find(const std::string& name) {
    const auto room = std::ranges::find(Rooms, name, &Room::Name);
    return room == Rooms.end() ? nullptr : &*room;
}

}  // namespace rooms
