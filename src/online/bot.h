#pragma once

#include <string>

#include "battle/player/player_types.h"
#include "engine/scene/component.h"

class GAMEPLAY_Script;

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
};
