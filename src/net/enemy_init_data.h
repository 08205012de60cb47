#pragma once
#include "engine/core/reflect.h"

#include <string>

namespace nDataTables {
ENUM_DECLARATION(eBattleModeTierType)
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)
}  // namespace nDataTables
using namespace nDataTables;

/// A player's online profile.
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

/// This device's player as he is saved now. His power is that of the online character and of the strongest online
/// weapon with its collection bonus.
ENEMY_INIT_DATA OwnOnlineProfile();
/// That of the person or the bot on the other side. Until a person's has arrived, its power is 0.
ENEMY_INIT_DATA OpponentProfile();

/// The group so many steps on in the round of rifle, shotgun and machine gun.
inline eWeaponGroupType WeaponGroupAfter(eWeaponGroupType group, int steps) {
    return static_cast<eWeaponGroupType>((engine::ToInt(group) - 1 + steps) % 3 + 1);
}
