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

void Overwrite(rooms::Properties& properties, const rooms::Properties& changes) {
    for (const auto& [key, value] : changes) properties.insert_or_assign(key, value);
}

}  // namespace

RoomClient::RoomClient() : OwnRelay(std::make_unique<LocalRelay>()) {
    Dial = [this] { return OwnRelay->Dial(); };
}

RoomClient::~RoomClient() = default;

// ---- Requests

void RoomClient::Connect() {
    Reset();
    KeyRefused = false;
    Link = Dial();
    Link->Send(rooms::EncodeRequest(rooms::Hello{GameVersion, UserId, NickName, SeatSecret(), LeaderboardPublicKey()}));
}

void RoomClient::Disconnect() {
    if (!Link) return;
    Reset();
    Disconnected();
}

void RoomClient::Reset() {
    Link.reset();
    Inside.reset();
    Welcomed = AwaitsScene = false;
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
        KeyRefused = Link->RefusedServerKey();
        if (KeyRefused) engine::LogWarning("the room server's key has changed; nothing was sent to it");
        Disconnect();
    }
}

void RoomClient::Take(const rooms::Notice& notice) {
    if (LeavesAwaited > 0 && !std::holds_alternative<rooms::Left>(notice)) return;
    std::visit(
        [this](const auto& message) {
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
    Connected();
}

void RoomClient::Handle(const rooms::Joined& joined) {
    Inside = joined;
    if (joined.Created) Created();
    Joined();
}

void RoomClient::HandleInRoom(const rooms::MemberEntered& entry) {
    if (OtherPlayer()) return;
    Inside->Members.push_back(entry.Newcomer);
    PlayerEntered(entry.Newcomer);
}

void RoomClient::HandleInRoom(const rooms::MemberLeft& exit) {
    const rooms::Member* other = OtherPlayer();
    if (!other || other->Seat != exit.Seat) return;
    const rooms::Member leaver = *other;
    std::erase_if(Inside->Members, [&](const rooms::Member& member) { return member.Seat == exit.Seat; });
    Inside->MasterSeat = Inside->Seat;
    PlayerLeft(leaver);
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
    AwaitsScene = true;
    SceneOrdered(order.Scene);
}

}  // namespace platform
