#pragma once

#include <string>

#include "engine/scene/component.h"
#include "net/bot_profile.h"
#include "net/player_types.h"

class GAMEPLAY_Script;
class PLAYER_Script;
class ZOMBIE_Script;

ENUM(PVP_AI_STATE, IDLE, ZOMBIE_SEARCH_INIT, ZOMBIE_SEARCH, ZOMBIE_ATK_MOVE, ZOMBIE_ATK)

/// The computer's side of an online battle, which fights with its profile.
class PVP_AI_Script : public engine::Component, public BotProfile {
public:
    /// Made on first use and kept across scenes.
    static PVP_AI_Script& i();

    void Operation_Check_Init(bool check);
    void AI_Operation_Init(engine::Handle<GAMEPLAY_Script> director);
    /// Its player wants to fire with an empty magazine.
    void Weapon_Change_Opeartion();

    // ---- Kept by its player

    bool Reload_Point_Check = false;
    int Reload_Point = 0;  ///< Shots since the last reload.

private:
    void Update() override { AI_Operaton(); }

    // Fighting (bot.cpp)
    void AI_Operaton();
    void Search();
    void TurnToTarget();
    void Attack();
    bool ReloadsEarly();
    void UseSkillOrGrenade();
    void Recovery_Use_Opertion();
    void Target_Search();
    bool IsEnemy(engine::Handle<ZOMBIE_Script> zombie) const;
    void StopFiring();
    PLAYER_Script& Player() const;

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<ZOMBIE_Script> Target_Zombie_Script;
    engine::Handle<engine::Object> Atk_Target_Point_OJ;
    bool Operation_Check = false;
    PVP_AI_STATE PVP_AI_State = PVP_AI_STATE::IDLE;
    float Wait_Time = 0;
    float Atk_Wait_Time_NOW = 0;
    float Aim_Move_TimeOver = 0;
    float Skill_Use_Time = 0;
    float Weapon_Change_Delay_Time = 0;
    float Reload_Rate = 0;  ///< The share of a magazine after which it may reload early.

    static inline engine::Handle<PVP_AI_Script> s_Instance;
};
