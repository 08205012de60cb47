#pragma once

#include "data/table.h"
#include "data/tables/player_rows.h"

namespace nDataTables {

struct cPlayerTable {
    Table<cPlayer_Lv> Player_Lv;
    FIELDS(Player_Lv)
};

/// The Player group of the game's tables, read from its sheets with the others on first use.
const cPlayerTable& PlayerTable();

}  // namespace nDataTables
