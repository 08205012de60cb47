#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "foundation/delegates.h"
#include "net/battle_types.h"
#include "net/enemy_init_data.h"
#include "server/rooms/value.h"

class SharedScene;

ENUM(REJOIN_STATE, NONE, FIRST_JOIN, REJOIN)
ENUM(CONTROLLER, CONTROL_MY, CONTROL_OTHER)

/// The battle's link to the online room. Against the bot its answers come from this device, and nothing is sent.
class MATCHLINK_Script : public engine::Component {
public:
    /// Made on first use and kept across scenes.
    static MATCHLINK_Script& i();

    // ---- Connection. Each callback runs at most once, and only in the state PVP.

    void ReConnect(Delegate_Bool connected);
    /// Enters again the room that the matchmaker last entered.
    void Join_Room(Delegate_Bool joined);
    void Disconnect();

    // ---- For the matchmaker

    /// Takes side A, as the room's creator.
    void Area_Init();
    /// Begins a match in the room just entered, and publishes this player's profile there.
    void PVP_Player_Data_Init();
    /// The room has named its arena, so the battle can no longer be called off.
    bool HasArena() const;
    /// The server that holds the match has been started again since, and so has forgotten the room for both players.
    bool Is_Server_Restarted() const;

    // ---- The match

    AREA_TYPE Area_Type_Return(CONTROLLER controller);
    REJOIN_STATE Rejoin_State_Return();
    /// Tells the room whether that user's battle scene is running.
    void Scene_In_Check(const std::string& userId, bool check);
    /// Both players' scenes are running.
    bool InGame_Scene_Start();
    int PvpPatternGroup_Value();
    int PvpMapIDX_Value();
    /// Makes the template on both devices. Its NetView tells of the data.
    engine::Handle<engine::Object> Instantiate(std::string_view path, rooms::Values data);

    /// The counts of drop-outs are kept in the preferences, so that they survive a restart within the match.
    void DisConnect_Count_Save();
    int DisConnect_Player_Count = 0;
    int DisConnect_Enemy_Count = 0;

    // ---- The opponent. Once known, he stays known while he is out of the room.

    std::string Enemy_User_ID();
    /// With values that the tables know in place of any others. Its power is 0 until his profile has arrived.
    ENEMY_INIT_DATA Enemy_Char_Return();
    /// The bot's, against the bot.
    std::string Enemy_Nick_Name();

private:
    void OnCreate() override;
    void DisConnect_Count_Load();
    void RememberEnemy();

    engine::Handle<SharedScene> Scene;
    Delegate_Bool Connect_Del;
    Delegate_Bool Join_Room_Del;
    std::string Room_Name;
    std::string Room_Server;  ///< The run of the relay that made the room.
    std::string Enemy_UserId;
    ENEMY_INIT_DATA Enemy_Profile;
    REJOIN_STATE Rejoin_State = REJOIN_STATE::NONE;

    static inline engine::Handle<MATCHLINK_Script> s_Instance;
};
