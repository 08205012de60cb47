#pragma once

#include "data/table.h"
#include "data/tables/push_rows.h"

namespace nDataTables {

struct cPushTable {
    Table<cPush_Local> Push_Local;
    FIELDS(Push_Local)
};

/// The Push group of the game's tables, read from its sheets with the others on first use.
const cPushTable& PushTable();

}  // namespace nDataTables
