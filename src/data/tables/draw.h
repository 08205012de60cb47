#pragma once

#include "data/table.h"
#include "data/tables/draw_rows.h"

namespace nDataTables {

struct cDrawTable {
    Table<cDraw_Display_Data> Draw_Display_Data;
    Table<cDraw_Level> Draw_Level;
    Table<cDrawSystem> DrawSystem;
    Table<cDrawSystem_DetailRate> DrawSystem_DetailRate;
    Table<cDrawSystem_GroupRate> DrawSystem_GroupRate;
    FIELDS(Draw_Display_Data, Draw_Level, DrawSystem, DrawSystem_DetailRate, DrawSystem_GroupRate)
};

/// The Draw group of the game's tables, read from its sheets with the others on first use.
const cDrawTable& DrawTable();

}  // namespace nDataTables
