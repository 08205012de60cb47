#pragma once

#include "data/table.h"
#include "data/tables/attendance_rows.h"

namespace nDataTables {

struct cAttendanceTable {
    Table<cAttendanceType_Attribute> AttendanceType_Attribute;
    Table<cAttendanceType_Reward> AttendanceType_Reward;
    FIELDS(AttendanceType_Attribute, AttendanceType_Reward)
};

/// The Attendance group of the game's tables, read from its sheets with the others on first use.
const cAttendanceTable& AttendanceTable();

}  // namespace nDataTables
