#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "engine/scene/handle.h"

namespace nDataTables {
ENUM_DECLARATION(eBattleModeTierType)
ENUM_DECLARATION(eBotDifficultyType)
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)
}  // namespace nDataTables
using namespace nDataTables;

/// Who the computer plays as in an online battle, what it brings and how quickly it aims. It is composed before the
/// match; the room link and the zombies read it, and the bot that fights with it is a part of the battle.
class BotProfile {
public:
    /// The bot's profile, or an empty one while there is no bot.
    static const BotProfile& Current();

    /// Composes the profile. It does nothing in a match against a person.
    void AI_Data_Init();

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

protected:
    BotProfile() = default;
    /// The bot says where its profile is; `holder` is the bot, and the profile goes with it.
    static void Use(const BotProfile& profile, engine::Handle<engine::Entity> holder);

    int Bot_Index = 0;
    float Atk_Wait_Time_MAX = 0;  ///< Seconds between searches.
    float Aim_Move_Speed = 0;

private:
    void TakeLoadout();

    static inline const BotProfile* s_Current = nullptr;
    static inline engine::Handle<engine::Entity> s_Holder;
};
