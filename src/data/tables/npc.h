#pragma once

#include "data/table.h"
#include "data/tables/npc_rows.h"

namespace nDataTables {

struct cNPCTable {
    Table<cNPC_Attribute> NPC_Attribute;
    FIELDS(NPC_Attribute)
};

/// The NPC group of the game's tables, read from its sheets with the others on first use.
const cNPCTable& NPCTable();

}  // namespace nDataTables
