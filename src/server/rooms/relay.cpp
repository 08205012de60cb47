#include "server/rooms/relay.h"

#include <random>
#include <utility>

#include "engine/core/log.h"

namespace rooms {
namespace {

// A client in a crowded battle sends about 200 kB a second.
constexpr double BytesPerSecond = 2e6;
constexpr double BurstBytes = 8e6;
constexpr size_t LeastCharge = 256;  ///< So that a flood of tiny messages counts too.

/// Begins the names that the relay chooses; no client may ask for one.
constexpr char ChosenNameMark = '#';

std::string NewServerName() {
    std::random_device noise;
    return fmt::format("{:08x}{:08x}", noise(), noise());
}

}  // namespace

Relay::Relay(Network& network) : Wire(network), Server(NewServerName()) {}

void Relay::Connected(PeerId peer, double now) {
    Clients[peer] = {peer, BurstBytes, now};
}

void Relay::Received(PeerId peer, std::string_view bytes, double now) {
    const auto client = Clients.find(peer);
    if (client == Clients.end()) return;
    try {
        Meter(client->second, bytes.size(), now);
        const std::optional<Request> request = DecodeRequest(bytes);
        if (!request) throw Violation("a malformed message");
        Dispatch(client->second, *request);
    } catch (const Violation& violation) {
        engine::LogWarning("dropped client {}: {}", peer, violation.what());
        Disconnected(peer);
        Wire.Drop(peer);
    }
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

void Relay::Dispatch(Client& client, const Request& request) {
    if (client.Identity.has_value() == std::holds_alternative<Hello>(request))
        throw Violation("hello comes first, once");
    std::visit(
        [&](const auto& message) {
            if constexpr (requires { client.Inside->Handle(client.Seat, message); }) {
                // Outside a room these are only late, not wrong.
                if (client.Inside) client.Inside->Handle(client.Seat, message);
            } else {
                Handle(client, message);
            }
        },
        request);
}

void Relay::Handle(Client& client, const Hello& request) {
    if (request.UserId.empty() || request.Secret.empty()) throw Violation("no user id or secret");
    client.Identity = request;
    Tell(client.Peer, Welcome{Server});
}

void Relay::Handle(Client& client, const CreateRoom& request) {
    if (client.Inside || request.Name.starts_with(ChosenNameMark) || Find(request.Name)) {
        return Tell(client.Peer, Refused{Refusal::CannotCreate});
    }
    // With the run's name in it, a name is never given again by a relay that was started anew, so that a player coming
    // back to his match after a restart cannot end up in a stranger's room.
    std::string name =
        request.Name.empty() ? fmt::format("{}{}-{}", ChosenNameMark, Server, ++RoomsNamed) : request.Name;
    const auto send = [this](PeerId peer, const Notice& notice) { Tell(peer, notice); };
    Enter(client, Rooms.emplace_back(std::move(name), request, client.Identity->Version, send), 0, true);
}

void Relay::Handle(Client& client, const JoinRandom& request) {
    if (client.Inside) return Tell(client.Peer, Refused{Refusal::CannotJoin});
    for (Room& room : Rooms) {
        if (room.Suits(*client.Identity, request.Wanted))
            return Enter(client, room, *room.SeatFor(*client.Identity), false);
    }
    Tell(client.Peer, Refused{Refusal::NoRandomRoom});
}

void Relay::Handle(Client& client, const JoinByName& request) {
    Room* room = client.Inside ? nullptr : Find(request.Name);
    const std::optional<int> seat = room ? room->SeatFor(*client.Identity) : std::nullopt;
    if (!seat) return Tell(client.Peer, Refused{Refusal::CannotJoin});

    // He is back before his old connection has timed out.
    if (const std::optional<PeerId> stale = room->Occupant(*seat)) {
        room->Leave(*seat);
        Clients.erase(*stale);
        Wire.Drop(*stale);
    }
    Enter(client, *room, *seat, false);
}

void Relay::Handle(Client& client, const LeaveRoom&) {
    Leave(client);
    Tell(client.Peer, Left{});
}

void Relay::Enter(Client& client, Room& room, int seat, bool created) {
    client.Inside = &room;
    client.Seat = seat;
    room.Enter(seat, client.Peer, *client.Identity, created);
}

void Relay::Leave(Client& client) {
    Room* room = std::exchange(client.Inside, nullptr);
    if (!room) return;
    room->Leave(client.Seat);
    if (room->IsEmpty()) Rooms.remove_if([room](const Room& other) { return &other == room; });
}

Room* Relay::Find(const std::string& name) {
    const auto room = std::ranges::find(Rooms, name, &Room::Name);
    return room == Rooms.end() ? nullptr : &*room;
}

}  // namespace rooms
