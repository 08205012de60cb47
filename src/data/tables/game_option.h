#pragma once

#include "data/table.h"
#include "data/tables/game_option_rows.h"

namespace nDataTables {

struct cGameOptionTable {
    Table<cUsableLanguageList> UsableLanguageList;
    FIELDS(UsableLanguageList)
};

/// The GameOption group of the game's tables, read from its sheets with the others on first use.
const cGameOptionTable& GameOptionTable();

}  // namespace nDataTables
