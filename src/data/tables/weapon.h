#pragma once

#include "data/table.h"
#include "data/tables/weapon_rows.h"

namespace nDataTables {

struct cWeaponTable {
    Table<cWeapon_Attribute> Weapon_Attribute;
    Table<cWeapon_Grade> Weapon_Grade;
    Table<cWeapon_Group> Weapon_Group;
    Table<cWeapon_Lv> Weapon_Lv;
    Table<cWeapon_PartsHitDmg> Weapon_PartsHitDmg;
    Table<cWeapon_Rarity> Weapon_Rarity;
    Table<cWeapon_Sound> Weapon_Sound;
    Table<cWeapon_Stats_Grade> Weapon_Stats_Grade;
    Table<cWeapon_Stats_Lv> Weapon_Stats_Lv;
    Table<cWeapon_Stats_Lv_Display> Weapon_Stats_Lv_Display;
    FIELDS(Weapon_Attribute, Weapon_Grade, Weapon_Group, Weapon_Lv, Weapon_PartsHitDmg, Weapon_Rarity, Weapon_Sound,
           Weapon_Stats_Grade, Weapon_Stats_Lv, Weapon_Stats_Lv_Display)

    /// The grade that costs nothing more to leave.
    int GetMaxGrade(eWeaponRarityType type) const;
};

/// The Weapon group of the game's tables, read from its sheets with the others on first use.
const cWeaponTable& WeaponTable();

}  // namespace nDataTables
