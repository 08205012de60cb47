#pragma once

#include <string>
#include <string_view>

#include "data/enums.h"
#include "engine/scene/component.h"
#include "server/rooms/value.h"

/// The opponent's profile.
struct ENEMY_INIT_DATA {
    std::string Char_NickName;
    std::string Char_Country;
    eBattleModeTierType Char_Tier{};
    int Char_Trophy = 0;
    int Char_Power = 0;
    eCharacterType CharType{};
    int Char_Grade = 0;
    int Char_Level = 0;
    eWeaponGroupType Char_Main_Weapon_Group_Type{};
    eWeaponType AR_Weapon_Type{}, SG_Weapon_Type{}, MG_Weapon_Type{};
    int AR_Weapon_Level = 0, SG_Weapon_Level = 0, MG_Weapon_Level = 0;
    int AR_Weapon_Grade = 0, SG_Weapon_Grade = 0, MG_Weapon_Grade = 0;
    int IT_HealKit_Item = 0;
    int IT_Grenade_Item = 0;
    float WeaponGroup_Total_Buff_AR = 0, WeaponGroup_Total_Buff_SG = 0, WeaponGroup_Total_Buff_MG = 0;
};

/// The battle's link to the online room.
class MATCHLINK_Script : public engine::Component {
public:
    /// Made on first use and kept across scenes.
    static MATCHLINK_Script& i();

    ENEMY_INIT_DATA Enemy_Char_Return();
    /// The bot's, against the bot.
    std::string Enemy_Nick_Name();
    /// Makes the template on both devices. Its NetView tells of the data.
    engine::Handle<engine::Object> Instantiate(std::string_view path, rooms::Values data);
};
