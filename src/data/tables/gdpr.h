#pragma once

#include "data/table.h"
#include "data/tables/gdpr_rows.h"

namespace nDataTables {

struct cGDPRTable {
    Table<cGDPR_NationList> GDPR_NationList;
    FIELDS(GDPR_NationList)
};

/// The GDPR group of the game's tables, read from its sheets with the others on first use.
const cGDPRTable& GDPRTable();

}  // namespace nDataTables
