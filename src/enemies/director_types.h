#pragma once

#include "engine/core/reflect.h"

namespace nDataTables {
ENUM_DECLARATION(RESPAWN_MAKE_TYPE)
}  // namespace nDataTables
using namespace nDataTables;

/// A state that ends in INIT does its work in one frame and moves on.
ENUM(GAMEPLAY_STATE, IDLE, GAME_TUTORIAL_INIT, GAME_TUTORIAL, GAME_BEFORE_SPEECH_INIT, GAME_BEFORE_SPEECH,
     GAME_BOSS_CINEMA_INIT, GAME_BOSS_CINEMA, GAME_READY_INIT, GAME_READY, GAME_PLAY, GAME_PLAY_LAST_SHOT,
     GAME_CLEAR_INIT, GAME_CLEAR, GAME_AFTER_SPEECH_INIT, GAME_AFTER_SPEECH, GAME_AFTER_TUTORIAL_INIT,
     GAME_AFTER_TUTORIAL, GAME_RESULT_INIT, GAME_RESULT, GAME_OVER_INIT, GAME_OVER, GAME_PAUSE_INIT, GAME_PAUSE,
     RETRY_INIT, RETRY, MAINMENU_MOVE_INIT, MAINMENU_MOVE)

ENUM(PVP_GAMEPLAY_STATE, PVP_IDLE_INIT, PVP_FIRST_JOIN_INIT, PVP_FIRST_JOIN_WAIT, PVP_FIRST_JOIN_READY, PVP_REJOIN_INIT,
     PVP_REJOIN_WAIT, PVP_REJOIN_READY, PVP_GAME_PLAY, PVP_GAME_END_WAIT_INIT, PVP_GAME_END_WAIT, PVP_GAME_RESULT_INIT,
     PVP_GAME_RESULT, PVP_GAME_WAITING, PVP_GAME_RECONNECT, PVP_GAME_DISCONNECT_LOSE, PVP_TUTORIAL_INIT, PVP_TUTORIAL,
     PVP_MAINMENU_MOVE_INIT, PVP_MAINMENU_MOVE)

/// Why an online match ended, where the result must say more than who won: the server lost it, the match was over
/// before this device was back in it, or the opponent stayed away.
ENUM(PVP_END_REASON, PLAYED, SERVER_LOST, OVER_WHILE_AWAY, OPPONENT_AWAY)

ENUM(GAMEOVER_TYPE, PLAYER_DIE, NPC_DIE, TIME_OVER)

/// How a cleared stage ends: with a replay of the last shot, or with a short slow motion.
ENUM(LAST_SHOT_TYPE, NONE, LAST_SHOT_OK, LAST_SHOT_PASS)

ENUM(DEFENSE_ZOMBIE_MAKE_STATE, WAVE_INIT, MAKE_OPERATION)

// What the panels answer.

ENUM(GAMEPLAY_OPTION_EXIT, GAMEPLAY_RETURN, MAINMENU_MOVE)
ENUM(EXPERIENCE_GIVEUP_EXIT, GIVEUP, NO)
/// The quests are main, daily, achievement, trophy pass, event and step package.
ENUM(GAMECLEAR_EXIT, MAINMENU_MOVE, RETRY, QUEST_1, QUEST_2, QUEST_3, QUEST_4, QUEST_5, QUEST_6)
ENUM(EXPERIENCE_RESULT_EXIT, RETRY, MAINMENU_MOVE)
ENUM(GAMEOVER_EXIT, RETRY, CONFIRM, CHARACTER, WEAPON, GACHA)
ENUM(DEFENCE_GAMEOVER_EXIT, RETRY, CONFIRM, CHARACTER, WEAPON)
ENUM(PVP_GIVEUP_EXIT, GIVEUP, NO)

/// A spawn that waits in the queue.
struct Zombie_Char_Make_Class {
    bool Make_Check = false;  ///< It has been made.
    float Wait_Time = 0;
};

/// One stream of zombies in the present defense wave.
struct DEFENSE_ZOMBIE_MAKE_Class {
    int Zombie_Group_Index = 0;
    int Respawn_Point_IDX = 0;
    int Zombie_Max_Count = 0;  ///< Still to come.
    float Respawn_Start_Time = 0;
    float Respawn_Delay_Time = 0;
    RESPAWN_MAKE_TYPE Respawn_Action_Type{};
    float Respawn_Now_Delay_Time = 0;
};

/// One step of an arena's pattern: a zombie for each side.
struct PVP_SCENARIO_DATA {
    int Pvp_Scenario_Order = 0;
    int ZombieIDX = 0;
    int Zombie_Total_Kill_Count = 0;  ///< The kills of both players together that release it.
    RESPAWN_MAKE_TYPE Respawn_Make_Type{};
    int StartPointIDX_Area_A = 0, StartPointIDX_Area_B = 0;
    float Respawn_Delay_Time = 0;
    int PongPointIDX_Area_A = 0, PongPointIDX_Next_Area_A = 0;
    int PongPointIDX_Area_B = 0, PongPointIDX_Next_Area_B = 0;
    bool Is_PingPong = false;
    float Kill_Point = 0, HeadShot_Kill_Point = 0;
    int Warning_Alarm = 0;
};
