#pragma once

#include <string>

#include "battle/player/player_types.h"
#include "engine/scene/component.h"

class GAMEPLAY_Script;
class PLAYER_Script;
class ZOMBIE_Script;

ENUM(PVP_AI_STATE, IDLE, ZOMBIE_SEARCH_INIT, ZOMBIE_SEARCH, ZOMBIE_ATK_MOVE, ZOMBIE_ATK)

/// The computer's side of an online battle.
class PVP_AI_Script : public engine::Component {
public:
    /// Made on first use and kept across scenes.
    static PVP_AI_Script& i();

    /// Composes the profile. Like Operation_Check_Init it does nothing in a match against a person.
    void AI_Data_Init();
    void Operation_Check_Init(bool check);
    void AI_Operation_Init(engine::Handle<GAMEPLAY_Script> director);
    /// Its player wants to fire with an empty magazine.
    void Weapon_Change_Opeartion();

    // ---- Its profile

    eBotDifficultyType Bot_Difficulty_Type{};
    std::string NickName;
    std::string CHAR_COUNTRY;
    eBattleModeTierType CHAR_TIER{};
    int Char_TROPHY = 0;
    int CHAR_POWER = 0;
    eWeaponGroupType CHAR_MAIN_WEAPOIN_GROUP{};
    eCharacterType CHAR_TYPE{};
    int CHAR_GRADE = 0;
    int CHAR_LEVEL = 0;
    eWeaponType AR_Weapon_Type{}, SG_Weapon_Type{}, MG_Weapon_Type{};
    int AR_Weapon_Level = 0, SG_Weapon_Level = 0, MG_Weapon_Level = 0;
    int AR_Weapon_Grade = 0, SG_Weapon_Grade = 0, MG_Weapon_Grade = 0;
    int Recovery_Item_Count = 0;
    int Grenade_Item_Count = 0;
    float WeaponGroup_Total_Buff_AR = 0, WeaponGroup_Total_Buff_SG = 0, WeaponGroup_Total_Buff_MG = 0;

    // ---- Kept by its player

    bool Reload_Point_Check = false;
    int Reload_Point = 0;  ///< Shots since the last reload.

private:
    void Update() override { AI_Operaton(); }

    // Composing it (bot_profile.cpp)
    void TakeLoadout();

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

    int Bot_Index = 0;
    float Atk_Wait_Time_MAX = 0;  ///< Seconds between searches.
    float Aim_Move_Speed = 0;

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
