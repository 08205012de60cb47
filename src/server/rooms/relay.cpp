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

/// A friend who mistypes a code a few times is not held up; one address cannot try more than this.
constexpr double MostWrongGuesses = 10;
constexpr double GuessesPerSecond = 1.0 / 6;
constexpr size_t AddressesRemembered = 4096;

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

Relay::Relay(Network& network) : Wire(network), Server(NewServerName()) {}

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

void Relay::Expel(PeerId peer, const std::string& why) {
    if (!Clients.contains(peer)) return;
    engine::LogWarning("dropped client {}: {}", peer, why);
    Disconnected(peer);
    Wire.Drop(peer);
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
    Wire.Greeted(request);
    Tell(client.Peer, Welcome{Server});
}

void Relay::Handle(Client& client, const CreateRoom& request) {
    const auto isLobbyEntry = [](const auto& entry) { return IsLobbyEntry(entry.first, entry.second); };
    if (!std::ranges::all_of(request.Initial, isLobbyEntry)) throw Violation("a room property that no lobby has");
    if (client.Inside || request.Name.starts_with(ChosenNameMark) || Find(request.Name)) {
        return Tell(client.Peer, Refused{Refusal::CannotCreate});
    }
    std::string name = request.Name.empty() ? ChosenName() : request.Name;
    // Encoded once for all who are told.
    const auto send = [this](std::span<const PeerId> peers, const Notice& notice) {
        std::string bytes = EncodeNotice(notice);
        for (size_t index = 0; index + 1 < peers.size(); ++index) Wire.Send(peers[index], bytes);
        Wire.Send(peers.back(), std::move(bytes));
    };
    Enter(client, Rooms.emplace_back(std::move(name), request, client.Identity->Version, send), 0, true);
}

void Relay::Handle(Client& client, const JoinRandom& request) {
    const auto isLobbyEntry = [](const auto& entry) { return IsLobbyEntry(entry.first, entry.second); };
    if (!std::ranges::all_of(request.Wanted, isLobbyEntry)) throw Violation("a room property that no lobby has");
    if (client.Inside) return Tell(client.Peer, Refused{Refusal::CannotJoin});
    for (Room& room : Rooms) {
        if (room.Suits(*client.Identity, request.Wanted))
            return Enter(client, room, *room.SeatFor(*client.Identity), false);
    }
    Tell(client.Peer, Refused{Refusal::NoRandomRoom});
}

/// A room that the relay named takes by name only the players who have a seat in it, coming back.
void Relay::Handle(Client& client, const JoinByName& request) {
    if (client.Inside || !MayGuess(client)) return Tell(client.Peer, Refused{Refusal::CannotJoin});
    Room* room = Find(request.Name);
    std::optional<int> seat = room ? room->SeatFor(*client.Identity) : std::nullopt;
    if (seat && request.Name.starts_with(ChosenNameMark) && !room->IsKept(*seat)) seat.reset();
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

bool Relay::MayGuess(const Client& client) {
    const auto guesses = GuessesOf.find(client.Address);
    if (guesses == GuessesOf.end()) return true;
    Guesses& left = guesses->second;
    left.Left = std::min(left.Left + (Now - std::exchange(left.LastCounted, Now)) * GuessesPerSecond, MostWrongGuesses);
    return left.Left >= 1;
}

void Relay::CountWrongGuess(const Client& client) {
    if (GuessesOf.size() >= AddressesRemembered && !GuessesOf.contains(client.Address)) {
        // Those that have earned all their guesses back are as good as new.
        std::erase_if(GuessesOf, [this](const auto& entry) {
            return entry.second.Left + (Now - entry.second.LastCounted) * GuessesPerSecond >= MostWrongGuesses;
        });
    }
    const auto [guesses, _] = GuessesOf.try_emplace(client.Address, Guesses{MostWrongGuesses, Now});
    guesses->second.Left -= 1;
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
    room->Leave(client.Seat, Now);
    if (room->IsEmpty()) {
        Rooms.remove_if([room](const Room& other) { return &other == room; });
    }
}

Room* Relay::Find(const std::string& name) {
    const auto room = std::ranges::find(Rooms, name, &Room::Name);
    return room == Rooms.end() ? nullptr : &*room;
}

}  // namespace rooms
