#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/system.h"
#include "server/rooms/messages.h"

namespace platform {

class LocalRelay;
class RoomLink;

/// This device's end of the room service. It keeps a copy of the room that it is in, and raises its events between
/// frames, in the order in which the relay sent their messages. A request that needs a room does nothing outside one.
class RoomClient : public engine::System {
public:
    static RoomClient& Get() { return engine::SystemOf<RoomClient>(); }
    RoomClient();
    ~RoomClient() override;

    /// Opens a connection. At first it leads to a relay inside this process.
    std::function<std::unique_ptr<RoomLink>()> Dial;
    /// Opens a connection to the server that a relay has sent this device on to, trusting the key that the relay gave
    /// for it. Empty where no relay sends anyone on.
    std::function<std::unique_ptr<RoomLink>(const rooms::Moved&)> Follow;

    // ---- Connection

    std::string GameVersion;
    std::string UserId;
    std::string NickName;

    /// Replaces the connection, if there is one. Answered by Connected or Disconnected.
    void Connect();
    void Disconnect();
    /// Also while the connection is being made.
    bool IsConnected() const { return Link != nullptr; }
    /// The relay has answered and takes requests for rooms.
    bool IsReady() const { return Welcomed; }
    /// The last connection ended because the relay showed a key other than the one that it is known by.
    bool RefusedServerKey() const { return KeyRefused; }
    /// The last connection could not be made because the relay had no place for it.
    bool ServerFull() const { return Full; }
    /// Which run of the relay has answered: it changes when the server is started again, and all rooms with it.
    const std::string& Server() const { return ServerName; }

    engine::Event<> Connected;
    engine::Event<> Disconnected;

    // ---- Rooms. A request gives false if it cannot be sent; else Joined or Refused answers it.

    /// A room open to searchers and named by the server is made for a search: the server may send this device to
    /// another searcher's room instead, as it does a random join.
    bool CreateRoom(rooms::CreateRoom options) {
        const bool searching = options.Visible && options.Name.empty();
        return Ask(std::move(options), searching);
    }
    bool JoinRandomRoom(rooms::Properties wanted) { return Ask(rooms::JoinRandom{std::move(wanted)}, true); }
    bool JoinRoom(std::string name) { return Ask(rooms::JoinByName{std::move(name)}, false); }
    /// Also calls off a request for a room that has no answer yet.
    void LeaveRoom();

    /// Empty outside a room. Its members and properties are kept as the relay last confirmed them.
    const std::optional<rooms::Joined>& Room() const { return Inside; }
    bool IsMaster() const { return Inside && Inside->Seat == Inside->MasterSeat; }
    /// Null while this device is alone or in no room.
    const rooms::Member* OtherPlayer() const;
    /// The relay has not heard from the other player for a while, as when his game has stalled; he is still in the
    /// room and may go on where he was.
    bool IsOtherAway() const { return OtherAway && OtherPlayer(); }

    engine::Event<> Created;  ///< Before Joined.
    engine::Event<> Joined;
    engine::Event<rooms::Refusal> Refused;
    engine::Event<const rooms::Member&> PlayerEntered;
    engine::Event<const rooms::Member&> PlayerLeft;

    // ---- In a room

    void SetVisible(bool visible) { Tell(rooms::SetVisible{visible}); }
    void SetRoomProperties(rooms::SetRoomProperties write) { Tell(std::move(write)); }
    void SetProfile(rooms::Properties changes) { Tell(rooms::SetProfile{.Changes = std::move(changes)}); }
    /// For the master: both devices get SceneOrdered.
    void LoadScene(std::string scene) { Tell(rooms::LoadScene{std::move(scene)}); }
    /// Gives the object's number; nothing outside a room. Only the other device is told.
    std::optional<int> CreateObject(std::string path, rooms::Values data);
    void DestroyObject(int object) { Tell(rooms::DestroyObject{object}); }
    void Call(int object, std::string name, rooms::Values arguments);

    /// Everything that follows it waits for Resume.
    engine::Event<const std::string&> SceneOrdered;
    void Resume() { AwaitsScene = false; }

    /// Also for this device's own objects, when it comes back into a room.
    engine::Event<const rooms::CreateObject&> ObjectCreated;
    engine::Event<int> ObjectDestroyed;
    engine::Event<const rooms::RemoteCall&> Called;

    void Step(engine::Phase phase) override;

private:
    bool Request(rooms::Request request);
    bool Ask(rooms::Request request, bool searching) {
        Searching = searching;
        return Request(std::move(request));
    }
    void SayHello();
    void Tell(rooms::Request request);
    void Reset();
    void Take(const rooms::Notice& notice);

    void Handle(const rooms::Welcome& welcome);
    void Handle(const rooms::Joined& joined);
    void Handle(const rooms::Refused& refusal);
    void Handle(const rooms::Left&) { LeavesAwaited = std::max(LeavesAwaited - 1, 0); }
    void Handle(const rooms::Moved& move);

    void HandleInRoom(const rooms::MemberEntered& entry);
    void HandleInRoom(const rooms::MemberLeft& exit);
    void HandleInRoom(const rooms::RoomChanged& change);
    void HandleInRoom(const rooms::SetProfile& change);
    void HandleInRoom(const rooms::LoadScene& order);
    void HandleInRoom(const rooms::CreateObject& creation) { ObjectCreated(creation); }
    void HandleInRoom(const rooms::DestroyObject& removal) { ObjectDestroyed(removal.Object); }
    void HandleInRoom(const rooms::RemoteCall& call) { Called(call); }
    void HandleInRoom(const rooms::MemberAway& news);

    std::unique_ptr<LocalRelay> OwnRelay;
    std::unique_ptr<RoomLink> Link;
    std::optional<rooms::Joined> Inside;
    bool Welcomed = false;
    bool OtherAway = false;
    std::string ServerName;
    bool AwaitsScene = false;
    bool KeyRefused = false;
    bool Moving = false;  ///< Sent on to another server, whose welcome has not come yet.
    int Moves = 0;  ///< Since the last answer to a request for a room: a relay may not send this device round and round.
    bool Searching = false;  ///< The last request for a room was a random join, or a room made for searchers.
    bool Full = false;
    int LeavesAwaited = 0;  ///< Until the relay has confirmed them, what arrives is of a room that was left.
};

}  // namespace platform
