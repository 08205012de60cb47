#pragma once

#include "data/table.h"
#include "data/tables/init_rows.h"

namespace nDataTables {

struct cInitTable {
    Table<cInit_Character> Init_Character;
    Table<cInit_Item> Init_Item;
    Table<cInit_Weapon> Init_Weapon;
    FIELDS(Init_Character, Init_Item, Init_Weapon)
};

/// The Init group of the game's tables, read from its sheets with the others on first use.
const cInitTable& InitTable();

}  // namespace nDataTables
