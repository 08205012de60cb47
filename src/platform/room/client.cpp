/*
 * Keeps this device's copy of its room in step with the relay. Requests are encoded and sent over
 * Link, and the copy changes mostly when a notice comes back, not when the request is made. Step
 * reads the notices in the Services phase and passes them to Take, which picks a Handle or
 * HandleInRoom overload; these update the copy first and then raise the event. Link exists from
 * Connect to Disconnect, Welcomed allows requests, and Inside is set while the device is in a
 * room.
 */
#include "platform/room/client.h"

#include "engine/core/log.h"
#include "platform/kept_secret.h"
#include "platform/room/link.h"
#include "platform/services.h"
#include "platform/signed_post.h"

namespace platform {
namespace {

/// Binds a kept seat to this profile.
std::string SeatSecret() {
    return KeptSecret("RoomSecret");
}

// Merges rather than replaces: {a: 1, b: 2} with the changes {b: 3} becomes {a: 1, b: 3}.
void Overwrite(rooms::Properties& properties, const rooms::Properties& changes) {
    for (const auto& [key, value] : changes) properties.insert_or_assign(key, value);
}

}  // namespace

RoomClient::RoomClient() : OwnRelay(std::make_unique<LocalRelay>()) {
    Dial = [this] { return OwnRelay->Dial(); };
}

// Defined here because the header only declares LocalRelay and RoomLink, and their owners need the
// whole types to delete them.
RoomClient::~RoomClient() = default;

// ---- Requests

namespace {

/// A relay sends a device on once for a join, or twice when the room has moved meanwhile.
constexpr int MostMoves = 3;

}  // namespace

void RoomClient::Connect() {
    Reset();
    // Cleared here and not in Reset, so that after a Disconnect they still tell why the last
    // connection ended.
    KeyRefused = Full = false;
    Link = Dial();
    SayHello();
}

void RoomClient::SayHello() {
    // Goes straight to the link, since Request sends nothing before the first welcome.
    Link->Send(rooms::EncodeRequest(rooms::Hello{GameVersion, UserId, NickName, SeatSecret(), LeaderboardPublicKey()}));
}

void RoomClient::Disconnect() {
    if (!Link) return;
    // Resetting before the event lets a handler call Connect without having its new connection
    // wiped afterwards.
    Reset();
    Disconnected();
}

void RoomClient::Reset() {
    Link.reset();
    Inside.reset();
    Welcomed = AwaitsScene = OtherAway = Moving = false;
    Moves = 0;
    ServerName.clear();
    LeavesAwaited = 0;
}

bool RoomClient::Request(rooms::Request request) {
    if (Welcomed) Link->Send(rooms::EncodeRequest(request));
    return Welcomed;
}

void RoomClient::Tell(rooms::Request request) {
    if (Inside) Request(std::move(request));
}

void RoomClient::LeaveRoom() {
    // Sent outside a room too, to call off a pending request. Take then drops all notices until
    // each leave is confirmed, so a late Joined cannot bring the old room back.
    if (Request(rooms::LeaveRoom{})) ++LeavesAwaited;
    Inside.reset();
    AwaitsScene = false;
}

const rooms::Member* RoomClient::OtherPlayer() const {
    if (!Inside) return nullptr;
    const auto other =
        std::ranges::find_if(Inside->Members, [&](const rooms::Member& member) { return member.Seat != Inside->Seat; });
    return other == Inside->Members.end() ? nullptr : &*other;
}

std::optional<int> RoomClient::CreateObject(std::string path, rooms::Values data) {
    if (!Inside) return {};
    // Steps of SeatCount keep the seats' numbers apart. If there were two seats and LastObject
    // started at 0, seat 1 would get 3, 5, 7 and seat 2 would get 4, 6, 8.
    const int number = Inside->LastObject = std::max(Inside->LastObject, Inside->Seat) + rooms::SeatCount;
    Tell(rooms::CreateObject{.Object = number, .Path = std::move(path), .Data = std::move(data)});
    return number;
}

void RoomClient::Call(int object, std::string name, rooms::Values arguments) {
    Tell(rooms::RemoteCall{.Object = object, .Name = std::move(name), .Arguments = std::move(arguments)});
}

// ---- Notices

void RoomClient::Step(engine::Phase phase) {
    if (phase != engine::Phase::Services || !Link) return;
    if (!Services::Get().Device->IsNetworkReachable()) return Disconnect();
    // Both conditions are checked again for each message, because a handler may drop the
    // connection or order a scene.
    while (Link && !AwaitsScene) {
        const std::optional<std::string> bytes = Link->Receive();
        if (!bytes) break;
        const std::optional<rooms::Notice> notice = rooms::DecodeNotice(*bytes);
        if (!notice) {
            engine::LogWarning("the room server sent a malformed message");
            return Disconnect();
        }
        Take(*notice);
    }
    if (Link && Link->IsLost()) {
        // Read before Disconnect destroys the link, and set in time for the handlers of
        // Disconnected.
        KeyRefused = Link->RefusedServerKey();
        if (KeyRefused) engine::LogWarning("the room server's key has changed; nothing was sent to it");
        Full = Link->ServerFull();
        Disconnect();
    }
}

void RoomClient::Take(const rooms::Notice& notice) {
    if (LeavesAwaited > 0 && !std::holds_alternative<rooms::Left>(notice)) return;
    std::visit(
        [this](const auto& message) {
            // Chosen at compile time: a notice with a Handle overload is taken anywhere, the
            // others only in a room and are otherwise dropped.
            if constexpr (requires { this->Handle(message); }) {
                Handle(message);
            } else if (Inside) {
                HandleInRoom(message);
            }
        },
        notice);
}

void RoomClient::Handle(const rooms::Welcome& welcome) {
    Welcomed = true;
    ServerName = welcome.Server;
    // Sent on, this device was already connected: the room's server is the one that counts from now on.
    if (!std::exchange(Moving, false)) Connected();
}

/// The room lives on another server: this device goes there and asks for it by name, as it would coming back. The
/// old connection ends; what the game asked of it has its answer from the new one.
void RoomClient::Handle(const rooms::Moved& move) {
    // Moves 1 to 3 are followed; a fourth without an answer in between ends the connection.
    std::unique_ptr<RoomLink> next = Follow && ++Moves <= MostMoves ? Follow(move) : nullptr;
    if (!next) {
        engine::LogWarning("the room server sent this device on to {}:{}, which it does not follow", move.Host,
                           move.Port);
        return Disconnect();
    }
    Link = std::move(next);
    Moving = true;
    SayHello();
    Link->Send(rooms::EncodeRequest(rooms::JoinByName{move.Room}));
}

/// A search that was sent on to a room which has gone meanwhile found no room: the game then makes one, where it is now.
void RoomClient::Handle(const rooms::Refused& refusal) {
    const bool searchSentOn = std::exchange(Moves, 0) > 0 && Searching;
    Refused(searchSentOn ? rooms::Refusal::NoRandomRoom : refusal.Reason);
}

void RoomClient::Handle(const rooms::Joined& joined) {
    Moves = 0;
    Inside = joined;
    OtherAway = false;
    if (joined.Created) Created();
    Joined();
}

void RoomClient::HandleInRoom(const rooms::MemberEntered& entry) {
    if (OtherPlayer()) return;
    Inside->Members.push_back(entry.Newcomer);
    OtherAway = false;
    PlayerEntered(entry.Newcomer);
}

void RoomClient::HandleInRoom(const rooms::MemberLeft& exit) {
    const rooms::Member* other = OtherPlayer();
    if (!other || other->Seat != exit.Seat) return;
    // Copied, because other points into the list that the next line shortens, and the event still
    // needs the member.
    const rooms::Member leaver = *other;
    std::erase_if(Inside->Members, [&](const rooms::Member& member) { return member.Seat == exit.Seat; });
    OtherAway = false;
    // With the other player gone, this device is the only one left to be master.
    Inside->MasterSeat = Inside->Seat;
    PlayerLeft(leaver);
}

void RoomClient::HandleInRoom(const rooms::MemberAway& news) {
    const rooms::Member* other = OtherPlayer();
    if (other && other->Seat == news.Seat) OtherAway = news.Away;
}

void RoomClient::HandleInRoom(const rooms::RoomChanged& change) {
    Overwrite(Inside->Room, change.Changes);
}

void RoomClient::HandleInRoom(const rooms::SetProfile& change) {
    for (rooms::Member& member : Inside->Members) {
        if (member.Seat == change.Seat) Overwrite(member.Profile, change.Changes);
    }
}

void RoomClient::HandleInRoom(const rooms::LoadScene& order) {
    // Set before the event, so that a handler may call Resume at once; set afterwards, it would
    // undo that and hold back all further notices.
    AwaitsScene = true;
    SceneOrdered(order.Scene);
}

}  // namespace platform
