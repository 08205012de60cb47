#pragma once

#include <string>
#include <string_view>

#include "battle/battle_types.h"
#include "engine/scene/component.h"
#include "online/enemy_init_data.h"
#include "server/rooms/value.h"

ENUM(REJOIN_STATE, NONE, FIRST_JOIN, REJOIN)
ENUM(CONTROLLER, CONTROL_MY, CONTROL_OTHER)

/// The battle's link to the online room.
class MATCHLINK_Script : public engine::Component {
public:
    /// Made on first use and kept across scenes.
    static MATCHLINK_Script& i();

    void Disconnect();
    AREA_TYPE Area_Type_Return(CONTROLLER controller);
    REJOIN_STATE Rejoin_State_Return();
    /// Tells the room whether that user's battle scene is running.
    void Scene_In_Check(const std::string& userId, bool check);
    /// Both players' scenes are running.
    bool InGame_Scene_Start();
    int PvpPatternGroup_Value();
    int PvpMapIDX_Value();

    void DisConnect_Count_Save();
    int DisConnect_Player_Count = 0;
    int DisConnect_Enemy_Count = 0;

    std::string Enemy_User_ID();
    ENEMY_INIT_DATA Enemy_Char_Return();
    /// The bot's, against the bot.
    std::string Enemy_Nick_Name();
    /// Makes the template on both devices. Its NetView tells of the data.
    engine::Handle<engine::Object> Instantiate(std::string_view path, rooms::Values data);
};
