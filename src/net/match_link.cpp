/*
 * Keeps the player's link to an online match: the connection, the side he plays on, whether he has
 * come back to a running match, and who his opponent is. A request stores its callback, and an
 * event of the room client answers it later. PVP_Player_Data_Init starts a new match and needs the
 * room to be joined already, since it notes the name and the server that Join_Room and
 * Is_Server_Restarted use afterwards. Against a bot, the side, the rejoin state and the start
 * check are settled without the room.
 */
#include "net/match_link.h"

#include "data/enums/modes.h"
#include "data/tables/pvp.h"
#include "game/play_state.h"
#include "game/save/save_script.h"
#include "net/bot_profile.h"
#include "net/net_view.h"
#include "net/profile_properties.h"
#include "net/shared_scene.h"
#include "platform/room/client.h"

using platform::RoomClient;

namespace {

// Serves as both pattern group and map when the room names none or names one that the tables lack.
constexpr int FallbackArena = 1;
// Follows a user's id to form his key in the room: "u7" gives "u7_InGame_Check". Scene_In_Check
// writes that key and InGame_Scene_Start reads it.
constexpr const char* InGameSuffix = "_InGame_Check";

bool IsAgainstBot() {
    return PlayState().isPlayWithAI;
}

bool IsInBattle() {
    return PlayState().curGameState == eGameState::PVP;
}

// The slot is emptied before the call, so a callback runs once and may store a new request in the
// same slot. Outside a battle nothing is called and the slot keeps its content.
void Answer(Delegate_Bool& pending, bool success) {
    if (IsInBattle()) std::exchange(pending, {})(success);
}

}  // namespace

MATCHLINK_Script& MATCHLINK_Script::i() {
    // Made on first use and kept across scenes, so that the subscriptions and the known opponent
    // outlast a scene change.
    if (!s_Instance) {
        engine::Object& holder = engine::NewObject("MATCHLINK_Script");
        engine::KeepAcrossScenes(holder);
        s_Instance = holder.Add<MATCHLINK_Script>();
    }
    return *s_Instance;
}

void MATCHLINK_Script::OnCreate() {
    Enemy_Profile = FromProperties({});
    Scene = Owner().Add<SharedScene>();
    RoomClient& client = RoomClient::Get();
    client.Connected.Subscribe(this, [this] { Answer(Connect_Del, true); });
    client.Disconnected.Subscribe(this, [this] {
        // The state is forgotten so that the next Rejoin_State_Return asks the room again. A
        // pending join is dropped unanswered, and only Connect_Del hears of the loss. That answer
        // comes last, as its callback may start a new join, which the lines before it would wipe
        // out.
        Rejoin_State = REJOIN_STATE::NONE;
        Join_Room_Del = {};
        Answer(Connect_Del, false);
    });
    client.Joined.Subscribe(this, [this] { Answer(Join_Room_Del, true); });
    client.Refused.Subscribe(this, [this](rooms::Refusal) { Answer(Join_Room_Del, false); });
    client.PlayerEntered.Subscribe(this, [this](const rooms::Member&) { RememberEnemy(); });
    client.PlayerLeft.Subscribe(this, [this](const rooms::Member& leaver) {
        if (IsInBattle()) Scene_In_Check(leaver.UserId, false);
    });
}

// ---- Connection

void MATCHLINK_Script::ReConnect(Delegate_Bool connected) {
    Connect_Del = std::move(connected);
    RoomClient::Get().Connect();
}

void MATCHLINK_Script::Join_Room(Delegate_Bool joined) {
    Join_Room_Del = std::move(joined);
    // Without a room name, or when the attempt cannot start, the answer is false at once, which is
    // why the callback is stored first. Otherwise it waits for Joined or Refused.
    if (Room_Name.empty() || !RoomClient::Get().JoinRoom(Room_Name)) Answer(Join_Room_Del, false);
}

void MATCHLINK_Script::Disconnect() {
    RoomClient::Get().Disconnect();
}

// ---- For the matchmaker

void MATCHLINK_Script::Area_Init() {
    CurrentRoom::SetOnce("Area_A", RoomClient::Get().UserId);
}

void MATCHLINK_Script::PVP_Player_Data_Init() {
    Room_Name = CurrentRoom::Name();
    Room_Server = RoomClient::Get().Server();
    Rejoin_State = REJOIN_STATE::NONE;
    // The old opponent must go before RememberEnemy runs. If the same person plays again, his
    // known id and power would otherwise keep the loadout of the last match.
    Enemy_UserId.clear();
    Enemy_Profile = FromProperties({});
    RememberEnemy();
    RoomClient::Get().SetProfile(ToProperties(OwnOnlineProfile()));
}

bool MATCHLINK_Script::HasArena() const {
    return Scene->HasArena();
}

bool MATCHLINK_Script::Is_Server_Restarted() const {
    const RoomClient& client = RoomClient::Get();
    // While the client is not ready, or no match has been noted, a change of server cannot be told
    // and the answer is false.
    return client.IsReady() && !Room_Server.empty() && client.Server() != Room_Server;
}

// ---- The match

AREA_TYPE MATCHLINK_Script::Area_Type_Return(CONTROLLER controller) {
    if (PlayState().curModeType != eModeType::MT_Battle) return AREA_TYPE::AREA_A;
    // The room names only the owner of area A, so the other player has B. For the owner,
    // CONTROL_MY gives A and any other controller B; for his opponent it is the reverse.
    const bool ownsA = IsAgainstBot() || CurrentRoom::Get<std::string>("Area_A") == RoomClient::Get().UserId;
    return ownsA == (controller == CONTROLLER::CONTROL_MY) ? AREA_TYPE::AREA_A : AREA_TYPE::AREA_B;
}

REJOIN_STATE MATCHLINK_Script::Rejoin_State_Return() {
    if (IsAgainstBot()) return REJOIN_STATE::FIRST_JOIN;
    // The answer is kept because the first call leaves a mark in the room. Without this line a
    // second call would find that mark and report a rejoin.
    if (Rejoin_State != REJOIN_STATE::NONE) return Rejoin_State;

    const std::string key = RoomClient::Get().UserId + "First_Join_Check";
    if (CurrentRoom::Properties().contains(key)) {
        DisConnect_Count_Load();
        return Rejoin_State = REJOIN_STATE::REJOIN;
    }
    CurrentRoom::SetProperties({{key, true}});
    DisConnect_Player_Count = DisConnect_Enemy_Count = 0;
    // The zeros are saved at once, so that a rejoin after a restart does not load the counts of an
    // earlier match.
    DisConnect_Count_Save();
    return Rejoin_State = REJOIN_STATE::FIRST_JOIN;
}

/// The news that a player has left must not overwrite his own word that he is back.
void MATCHLINK_Script::Scene_In_Check(const std::string& userId, bool check) {
    if (IsAgainstBot()) return;
    RoomClient::Get().SetRoomProperties(
        {.Changes = {{userId + InGameSuffix, check}}, .UnlessPresent = check ? "" : userId});
}

bool MATCHLINK_Script::InGame_Scene_Start() {
    if (IsAgainstBot()) return true;
    const auto isInGame = [](const rooms::Member& member) {
        return CurrentRoom::Get<bool>(member.UserId + InGameSuffix).value_or(false);
    };
    const auto& room = RoomClient::Get().Room();
    // Both players must have reported in. A missing entry counts as not there, and without a room
    // the battle does not start.
    return room && std::ranges::count_if(room->Members, isInGame) > 1;
}

int MATCHLINK_Script::PvpPatternGroup_Value() {
    const std::optional<int> group = CurrentRoom::Get<int>("PvpPatternGroup");
    return group && PVPTable().PatternGroup.Find(*group) ? *group : FallbackArena;
}

int MATCHLINK_Script::PvpMapIDX_Value() {
    const std::optional<int> map = CurrentRoom::Get<int>("PvpMapIDX");
    return map && PVPTable().PvpMapList.Find(*map) ? *map : FallbackArena;
}

engine::Handle<engine::Object> MATCHLINK_Script::Instantiate(std::string_view path, rooms::Values data) {
    return Scene->Create(path, std::move(data));
}

void MATCHLINK_Script::DisConnect_Count_Save() {
    SAVE_Script::SaveData("DisConnect_Player_Count", DisConnect_Player_Count);
    SAVE_Script::SaveData("DisConnect_Enemy_Count", DisConnect_Enemy_Count);
    SAVE_Script::SaveData_Record();
}

// The keys must stay the same as in DisConnect_Count_Save, or a rejoin would lose its counts.
void MATCHLINK_Script::DisConnect_Count_Load() {
    SAVE_Script::LoadData("DisConnect_Player_Count", DisConnect_Player_Count);
    SAVE_Script::LoadData("DisConnect_Enemy_Count", DisConnect_Enemy_Count);
}

// ---- The opponent

/// Only his first profile counts: he cannot change his loadout in mid-match.
void MATCHLINK_Script::RememberEnemy() {
    const rooms::Member* enemy = RoomClient::Get().OtherPlayer();
    // A power of 0 means that his profile has not arrived, so it is read again on the next call.
    // When nobody else is in the room, the last known opponent stays.
    if (!enemy || (enemy->UserId == Enemy_UserId && Enemy_Profile.Char_Power > 0)) return;
    Enemy_UserId = enemy->UserId;
    Enemy_Profile = FromProperties(enemy->Profile);
}

std::string MATCHLINK_Script::Enemy_User_ID() {
    RememberEnemy();
    return Enemy_UserId;
}

ENEMY_INIT_DATA MATCHLINK_Script::Enemy_Char_Return() {
    // The profile can arrive after its owner has entered, so it is looked for again whenever
    // someone asks.
    RememberEnemy();
    return Enemy_Profile;
}

std::string MATCHLINK_Script::Enemy_Nick_Name() {
    return IsAgainstBot() ? BotProfile::Current().NickName : Enemy_Char_Return().Char_NickName;
}
