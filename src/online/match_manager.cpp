/*
 * Links room service events to the title, the lobby and the start of an online battle. A request
 * stores its callback and calls RoomClient; the answer comes back through the subscriptions made
 * in Initialize, which run the waiting callback and empty its slot. These answers are given only
 * at the title or in the lobby. In the state PVP, a lost link or a leaving opponent goes to
 * ReturnToLobbyIfStranded instead, which undoes EnterBattleState if no arena has been named yet.
 */
#include "online/match_manager.h"

#include <unistd.h>

#include "data/tables/pvp.h"
#include "data/text_key.h"
#include "engine/scene/time.h"
#include "foundation/app_data.h"
#include "foundation/localize.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/ok_popup.h"
#include "net/match_link.h"
#include "net/net_view.h"
#include "platform/room/client.h"

using platform::RoomClient;

REGISTER_COMPONENT(MatchManager)

namespace {

constexpr float CoverFadeTime = 0.3f;
TEXT_KEY(NoSuchRoomText, "ui", 577);
TEXT_KEY(ChangedKeyTitle, "Error", 9);
TEXT_KEY(ChangedKeyText, "Error", 10);  ///< In "Error".
TEXT_KEY(FullServerTitle, "Error", 11);
TEXT_KEY(FullServerText, "Error", 12);

GameManager& GM() {
    return GameManager::instance();
}

bool IsInLobby() {
    return GM().curGameState == eGameState::MainLobby;
}

bool IsInTitleOrLobby() {
    return IsInLobby() || GM().curGameState == eGameState::Title;
}

const cPvpLobby& LobbyOf(int trophies) {
    return PVPTable().PvpLobby.GetInRangeOrLast(trophies);
}

rooms::Properties LobbyProperties() {
    return {{"ePvpLobbyType", engine::ToInt(LobbyOf(GM().GameData.PVPTrophy).PvpLobbyType)}};
}

std::string DeviceName() {
    // gethostname need not end a name that it cuts short. The zeroed buffer and the spared last
    // byte make sure that the text ends.
    char name[rooms::LongestText] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

/// What two players must have in common to meet at random.
rooms::Properties SearchProperties() {
    rooms::Properties properties = LobbyProperties();
    // In a local test the device name joins the search, so only games on the same host meet at
    // random.
    if (GM().isLocalPVPTest) properties["PC"] = DeviceName();
    return properties;
}

template <class Callback, class... Arguments>
void Answer(Callback& pending, Arguments... arguments) {
    // The slot is emptied before the call, so a callback may start a new request of the same kind
    // without having it wiped afterwards. A second answer finds the slot empty and does nothing.
    if (const Callback callback = std::exchange(pending, {})) callback(arguments...);
}

}  // namespace

void MatchManager::Initialize() {
    MATCHLINK_Script::i();  // It must be listening before any room is entered.
    RoomClient& client = RoomClient::Get();
    client.Connected.Subscribe(this, [this] {
        if (IsInTitleOrLobby()) Answer(OnConnectCB, true);
    });
    client.Disconnected.Subscribe(this, [this] { OnDisconnected(); });
    client.Created.Subscribe(this, [] { MATCHLINK_Script::i().Area_Init(); });
    client.Joined.Subscribe(this, [this] { OnJoinedRoom(); });
    client.Refused.Subscribe(this, [this](rooms::Refusal reason) { OnRefused(reason); });
    client.PlayerEntered.Subscribe(this, [this](const rooms::Member&) { OnPlayerEnteredRoom(); });
    // In the lobby this does nothing: ReturnToLobbyIfStranded returns at its state check.
    client.PlayerLeft.Subscribe(this, [this](const rooms::Member&) { ReturnToLobbyIfStranded(); });
}

// ---- Requests

void MatchManager::SetData() {
    RoomClient& client = RoomClient::Get();
    client.GameVersion = AppData::GameVersion;
    client.NickName = GM().GameData.PlayerData.Name;
    client.UserId = GM().GameData.UserId;
}

// Outside the title and the lobby the request is dropped, and its callback never runs.
void MatchManager::Connect(ResultCallback callback) {
    if (!IsInTitleOrLobby()) return;
    RoomClient& client = RoomClient::Get();
    // Must be compared before SetData, which overwrites the client's UserId. A link that is ready
    // under another id is not reused but connected anew.
    const bool isSameUser = client.UserId == GM().GameData.UserId;  // A restored game is another user.
    SetData();
    OnConnectCB = std::move(callback);
    if (client.IsReady() && isSameUser) return Answer(OnConnectCB, true);
    client.Connect();
}

void MatchManager::Disconnect() {
    if (!IsInTitleOrLobby()) return;
    // Comes before Disconnect, so that the event it causes finds no callback to report a failure
    // to.
    ForgetRequests();
    RoomClient::Get().Disconnect();
}

void MatchManager::JoinRoom(ResultCallback joined, EnteredCallback entered) {
    if (!IsInLobby()) return;
    OnJoinedCB = std::move(joined);
    OnEnteredCB = std::move(entered);
    // False means that the request did not start, so the failure is told at once. Otherwise
    // OnJoinedRoom or OnRefused answers later.
    if (!RoomClient::Get().JoinRandomRoom(SearchProperties())) Answer(OnJoinedCB, false);
}

void MatchManager::JoinRoom(const std::string& roomName, ResultCallback joined) {
    OnJoinedCB = std::move(joined);
    if (!RoomClient::Get().JoinRoom(roomName)) Answer(OnJoinedCB, false);
}

void MatchManager::CreateRoom(const std::string& roomName, ResultCallback joined, EnteredCallback entered) {
    OnJoinedCB = std::move(joined);
    OnEnteredCB = std::move(entered);
    // Guests come by name, so the room carries the lobby type alone, even in a local test.
    if (!RoomClient::Get().CreateRoom({roomName, false, LobbyProperties()})) Answer(OnJoinedCB, false);
}

void MatchManager::LeaveRoom() {
    if (!IsInLobby()) return;
    ForgetRequests();
    RoomClient::Get().LeaveRoom();
}

void MatchManager::ForgetRequests() {
    OnConnectCB = OnJoinedCB = {};
    OnEnteredCB = {};
    GM().FriendMatchToast = false;
}

// ---- Answers

void MatchManager::OnJoinedRoom() {
    if (!IsInTitleOrLobby()) return;
    MATCHLINK_Script::i().PVP_Player_Data_Init();
    Answer(OnJoinedCB, true);
}

void MatchManager::OnRefused(rooms::Refusal reason) {
    if (!IsInTitleOrLobby()) return;
    if (reason == rooms::Refusal::NoRandomRoom) {
        // Nothing is answered here: OnJoinedCB keeps waiting until the new room is joined. The
        // room gets the properties just searched for, so the next player with the same search can
        // find it.
        RoomClient::Get().CreateRoom({.Initial = SearchProperties()});
        return;
    }
    // The exchange clears the flag, so one flagged request shows the toast once.
    if (std::exchange(GM().FriendMatchToast, false)) GM().OpenToast("ui", NoSuchRoomText);
    Answer(OnJoinedCB, false);
}

void MatchManager::OnPlayerEnteredRoom() {
    if (!IsInLobby()) return;
    // Hidden before the callback runs, so that no third player is matched into the room.
    RoomClient::Get().SetVisible(false);
    Answer(OnEnteredCB);
}

void MatchManager::OnDisconnected() {
    if (!IsInTitleOrLobby()) return ReturnToLobbyIfStranded();
    GM().FriendMatchToast = false;
    // A lost link fails both kinds of request; a slot with nothing waiting is skipped.
    Answer(OnConnectCB, false);
    Answer(OnJoinedCB, false);
    if (RoomClient::Get().RefusedServerKey()) TellOfChangedKey();
    if (RoomClient::Get().ServerFull()) TellOfFullServer();
}

/// As loud as it must be: someone may be posing as the server, and the player alone can tell a server set up anew.
void MatchManager::TellOfChangedKey() {
    TellInLobby(ChangedKeyTitle, ChangedKeyText);
}

/// The server turned the call away at once, so the player knows to try again later rather than wait.
void MatchManager::TellOfFullServer() {
    TellInLobby(FullServerTitle, FullServerText);
}

/// The title has nowhere to say it; the lobby says it at the next try.
void MatchManager::TellInLobby(int title, int text) {
    GameManager& hub = GM();
    if (!IsInLobby() || !hub.UIManager) return;
    hub.UIManager->OpenPopup<OKPopup>(eUIType::OK)
        ->SetData(Localize::Format("Error", title), Localize::Format("Error", text), [] {});
}

/// The game waits behind the cover for an arena that will now never be named.
void MatchManager::ReturnToLobbyIfStranded() {
    GameManager& hub = GM();
    if (hub.curGameState != eGameState::PVP || hub.isPlayWithAI || !hub.UIManager) return;
    if (MATCHLINK_Script::i().HasArena()) return;
    // The state must change before LeaveRoom, which returns at once outside the lobby.
    hub.SetGameState(eGameState::MainLobby);
    hub.GameData.isFriendMatch = false;
    LeaveRoom();
    hub.SetBlind(false, CoverFadeTime);
    hub.SetBlock(false);
    hub.UIManager->CloseAllPopup();
}

// ---- Starting the battle

const cPvpMapList& MatchManager::PickMap(int trophies) {
    const std::vector<const cPvpMapList*> maps =
        PVPTable().PvpMapList.AllIf([group = LobbyOf(trophies).PvpMapGroupIDX](const cPvpMapList& map) {
            // A map with no chance must stay out: a roll of 0 would pick it if it came first.
            return map.PvpMapGroupIDX == group && map.Mapchance > 0;
        });
    float total = 0;
    for (const cPvpMapList* map : maps) total += map->Mapchance;

    float roll = engine::Random().Range(0.f, total);
    // Each map takes its chance off the roll, and the one that brings it to 0 or below is drawn.
    // With chances 50, 30 and 20 and a roll of 60, the first leaves 10 and the second leaves -20,
    // so the second is chosen. The chances need not add up to 100.
    const auto hit = std::ranges::find_if(maps, [&](const cPvpMapList* map) { return (roll -= map->Mapchance) <= 0; });
    // Rounding may leave a small rest after the last map, which is then taken. If the group has no
    // maps, at() throws std::out_of_range.
    const cPvpMapList& chosen = hit == maps.end() ? *maps.at(maps.size() - 1) : **hit;

    GM().curPvpMapIDX = chosen.PvpMapIDX;
    GM().curPvpPatternGroup = chosen.PvpPatternGroup;
    CurrentRoom::SetProperties({{"PvpPatternGroup", chosen.PvpPatternGroup}, {"PvpMapIDX", chosen.PvpMapIDX}});
    return chosen;
}

void MatchManager::EnterBattleState() {
    // The block and the cover stay up until the arena takes over or ReturnToLobbyIfStranded lifts
    // them.
    GM().SetBlock(true);
    GM().SetBlind(true, CoverFadeTime);
    GM().SetGameState(eGameState::PVP);
}

void MatchManager::LoadArena(const cPvpMapList& map) {
    // On the device that is not the master this does nothing, so both may call it.
    if (RoomClient::Get().IsMaster()) RoomClient::Get().LoadScene(map.Scene);
}
