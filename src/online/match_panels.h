#pragma once

#include "engine/scene/component.h"
#include "foundation/delegates.h"
#include "game/save/records.h"
#include "online/enemy_init_data.h"

class GAMEPLAY_Script;

// The panels that the director opens in an online battle.

struct PVP_BATTLE_START_DATA {
    ENEMY_INIT_DATA Player;
    ENEMY_INIT_DATA Enemy;
};

struct PVP_RESULT_UI_DATA {
    bool PVP_GAME_WIN_Check = false;
    RewardList PVP_Reward_Data;
    ENEMY_INIT_DATA Player;  ///< With the tier after the result.
    ENEMY_INIT_DATA Enemy;
    int Player_Trophy = 0;  ///< The change.
    int Enemy_Trophy = 0;
    bool Tier_Up_Check = false;
    int Tier_Now_Value = 0;
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
};

class PVP_BATTLE_START_UI_Script : public engine::Component {
public:
    void UI_Init(const PVP_BATTLE_START_DATA& data);
    void Destroy_OJ();
};

class PVP_TUTORIAL_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Void exit);
};

class PVP_GIVEUP_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
    /// Removes it without an answer.
    void Destroy_OJ_2();
};

class PVP_WAITING_UI_Script : public engine::Component {
public:
    void Count_Init(float seconds);
    void Destroy_OJ();
};

class PVP_RECONNECT_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director);
};

class PVP_DISCON_LOSE_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director);
};

class PVP_RESULT_UI_Script : public engine::Component {
public:
    void UI_Init(const PVP_RESULT_UI_DATA& data, Delegate_Void exit);
};
