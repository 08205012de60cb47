/*
 * Defines a civilian's row, identified by NPCIDX alone; until filled, its numbers are zero and its
 * names empty.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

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

}  // namespace nDataTables
