#pragma once

#include <map>
#include <optional>
#include <string>

#include "battle/battle_types.h"
#include "data/enums.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "game/save/records.h"

class GAMEPLAY_UI_Script;
class NPC_Script;
class PLAYER_MOVE_POINT_Script;
class PVP_MOVE_POINT_Script;
class TURRET_Script;
class ZOMBIE_Script;

ENUM(GAMEPLAY_STATE, IDLE, GAME_TUTORIAL_INIT, GAME_TUTORIAL, GAME_BEFORE_SPEECH_INIT, GAME_BEFORE_SPEECH,
     GAME_BOSS_CINEMA_INIT, GAME_BOSS_CINEMA, GAME_READY_INIT, GAME_READY, GAME_PLAY, GAME_PLAY_LAST_SHOT,
     GAME_CLEAR_INIT, GAME_CLEAR, GAME_AFTER_SPEECH_INIT, GAME_AFTER_SPEECH, GAME_AFTER_TUTORIAL_INIT,
     GAME_AFTER_TUTORIAL, GAME_RESULT_INIT, GAME_RESULT, GAME_OVER_INIT, GAME_OVER, GAME_PAUSE_INIT, GAME_PAUSE,
     RETRY_INIT, RETRY, MAINMENU_MOVE_INIT, MAINMENU_MOVE)

ENUM(PVP_GAMEPLAY_STATE, PVP_IDLE_INIT, PVP_FIRST_JOIN_INIT, PVP_FIRST_JOIN_WAIT, PVP_FIRST_JOIN_READY, PVP_REJOIN_INIT,
     PVP_REJOIN_WAIT, PVP_REJOIN_READY, PVP_GAME_PLAY, PVP_GAME_END_WAIT_INIT, PVP_GAME_END_WAIT, PVP_GAME_RESULT_INIT,
     PVP_GAME_RESULT, PVP_GAME_WAITING, PVP_GAME_RECONNECT, PVP_GAME_DISCONNECT_LOSE, PVP_TUTORIAL_INIT, PVP_TUTORIAL,
     PVP_MAINMENU_MOVE_INIT, PVP_MAINMENU_MOVE)

/// The director of a battle, of which each battle scene has one.
class GAMEPLAY_Script : public engine::Component {
public:
    using ObjectHandle = engine::Handle<engine::Object>;

    // ---- State

    GAMEPLAY_STATE GamePlay_State = GAMEPLAY_STATE::IDLE;
    PVP_GAMEPLAY_STATE PVP_GamePlay_State = PVP_GAMEPLAY_STATE::PVP_IDLE_INIT;
    bool PVP_AI_Check = false;             ///< The opponent is the bot.
    bool PVP_AI_Pos_Change_Check = false;  ///< The sides' points are swapped in this bot match.
    int PVP_Map_IDX = 0;

    // ---- Actors

    engine::Handle<GAMEPLAY_UI_Script> GamePlay_UI_Script;
    engine::Handle<PLAYER_Script> Player_A_Script, Player_B_Script;
    engine::Handle<PLAYER_Script> Player_Script;  ///< This device's own.
    engine::Handle<PLAYER_Script> PVP_Enemy_Script;
    AREA_TYPE Player_Area_Type = AREA_TYPE::AREA_A;
    engine::OrderedMap<int, engine::Handle<ZOMBIE_Script>> Zombie_Script;  ///< By `Zombie_ID`.
    engine::OrderedMap<int, engine::Handle<NPC_Script>> Npc_Script;
    engine::Handle<TURRET_Script> Turret_Script;
    float Player_Rotation_Speed = 0;

    // ---- The stage

    void Zombie_Make_Condition_Check();

    eScenarioStageType SCENARIO_TYPE{};
    int Now_Stage_Index = 0;
    int Now_Defence_Index = 0;
    std::string Scenario_Pattern_IDX;
    std::optional<cWeaponData> Experience_WEAPON_DATA;
    int Gas_Bomb_Damage = 0;
    engine::Handle<PLAYER_MOVE_POINT_Script> Player_Move_Point_Script_Area_A;
    engine::Handle<PVP_MOVE_POINT_Script> PVP_Move_Point_Script;
    ObjectHandle Turret_Point_OJ;
    int Zombie_Kill_Count = 0;
    std::map<int, int> Zombie_IDX_Kill_Count;
    bool Tutorial_Stage_1_UI_Check = false;
    int Tutorial_Stage_1_UI_Count = 0;

    // ---- Deaths and the last shot

    /// Whether this frame's kills clear the stage with a shot that will be replayed.
    bool LastShot_Clear_Check();
    void Last_Shot_Pos_Init(engine::Handle<ZOMBIE_Script> zombie, ObjectHandle target, engine::Vec3 start,
                            engine::Vec3 hitPoint, ObjectHandle hitPart);

    bool Zombie_Die_Operation_Check = false;  ///< A kill happened in this frame.
};
