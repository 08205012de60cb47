#pragma once

#include "data/table.h"
#include "data/tables/zombie_rows.h"

namespace nDataTables {

struct cZombieTable {
    Table<cZombie_Attribute> Zombie_Attribute;
    Table<cZombie_Group_Index> Zombie_Group_Index;
    Table<cZombie_PartsBehitDmg> Zombie_PartsBehitDmg;
    Table<cZombieType_Display> ZombieType_Display;
    FIELDS(Zombie_Attribute, Zombie_Group_Index, Zombie_PartsBehitDmg, ZombieType_Display)
};

/// The Zombie group of the game's tables, read from its sheets with the others on first use.
const cZombieTable& ZombieTable();

}  // namespace nDataTables
