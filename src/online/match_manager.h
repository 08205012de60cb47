#pragma once

#include <functional>
#include <string>

#include "foundation/mono_singleton.h"
#include "server/rooms/messages.h"

namespace nDataTables {
struct cPvpMapList;
}

/// The matchmaker: the link to the room service at the title and in the lobby. In a battle MATCHLINK_Script takes over.
/// Each callback runs at most once, and a new request replaces the one of its kind that still waits.
class MatchManager : public MonoSingleton<MatchManager> {
public:
    using ResultCallback = std::function<void(bool success)>;
    using EnteredCallback = std::function<void()>;

    /// Tells the room service who this player is.
    void SetData();
    void Connect(ResultCallback callback);
    /// Leaves the room service; an answer that is still awaited never comes.
    void Disconnect();

    /// Joins an open room of the player's trophy lobby, or else makes one. `entered` tells that an opponent has come.
    void JoinRoom(ResultCallback joined, EnteredCallback entered);
    void JoinRoom(const std::string& roomName, ResultCallback joined);
    /// Makes a room that only its name leads to.
    void CreateRoom(const std::string& roomName, ResultCallback joined, EnteredCallback entered);
    /// Leaves the room, if any, and calls off every request.
    void LeaveRoom();

    /// Draws an arena of that trophy count's lobby, and notes it in the hub and in the room, if any.
    static const nDataTables::cPvpMapList& PickMap(int trophies);
    /// Puts the game in the state PVP behind the cover, where it waits for the arena.
    static void EnterBattleState();
    /// If this device is the room's master, has both devices load the arena.
    static void LoadArena(const nDataTables::cPvpMapList& map);

private:
    void Initialize() override;
    void OnJoinedRoom();
    void OnRefused(rooms::Refusal reason);
    void OnPlayerEnteredRoom();
    void OnDisconnected();
    static void TellOfChangedKey();
    static void TellOfFullServer();
    static void TellInLobby(int title, int text);
    void ReturnToLobbyIfStranded();
    void ForgetRequests();

    ResultCallback OnConnectCB;
    ResultCallback OnJoinedCB;
    EnteredCallback OnEnteredCB;
};
