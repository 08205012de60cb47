#pragma once

#include "data/table.h"

namespace nDataTables {

/// A civilian.
struct cNPC_Attribute {
    int NPCIDX = 0;
    std::string PrefabName;
    std::string IconImgName;
    int Hp = 0;
    FIELDS(NPCIDX, PrefabName, IconImgName, Hp)

    auto Key() const { return std::tie(NPCIDX); }
};

struct cNPCTable {
    Table<cNPC_Attribute> NPC_Attribute;
    FIELDS(NPC_Attribute)
};

/// The NPC group of the game's tables, read from its sheets with the others on first use.
const cNPCTable& NPCTable();

}  // namespace nDataTables
