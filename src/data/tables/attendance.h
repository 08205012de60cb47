#pragma once

#include "data/table.h"
#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eAttendanceType)

struct cReward;

/// An attendance calendar.
struct cAttendanceType_Attribute {
    eAttendanceType AttendanceType{};
    int MaxAttendanceDay = 0;
    int ResetCycleDay = 0;  ///< Days after which the calendar starts over.
    int NameString = 0;
    int ExplainString = 0;
    int ProgressString = 0;
    int TapNameString = 0;
    int OrderID = 0;
    FIELDS(AttendanceType, MaxAttendanceDay, ResetCycleDay, NameString, ExplainString, ProgressString, TapNameString,
           OrderID)

    auto Key() const { return std::tie(AttendanceType); }
};

/// One day of a calendar, in day order.
struct cAttendanceType_Reward {
    eAttendanceType AttendanceType{};
    int AttendanceDay = 0;
    int RewardIDX = 0;
    int AdsRewardIDX = 0;  ///< Paid on top for watching an advertisement.
    FIELDS(AttendanceType, AttendanceDay, RewardIDX, AdsRewardIDX)

    auto Key() const { return std::tie(AttendanceType, AttendanceDay); }
    static auto References() {
        return std::tuple{Names<cAttendanceType_Attribute>(&cAttendanceType_Reward::AttendanceType),
                          Names<cReward>(&cAttendanceType_Reward::RewardIDX),
                          Names<cReward>(&cAttendanceType_Reward::AdsRewardIDX)};
    }
};

struct cAttendanceTable {
    Table<cAttendanceType_Attribute> AttendanceType_Attribute;
    Table<cAttendanceType_Reward> AttendanceType_Reward;
    FIELDS(AttendanceType_Attribute, AttendanceType_Reward)
};

/// The Attendance group of the game's tables, read from its sheets with the others on first use.
const cAttendanceTable& AttendanceTable();

}  // namespace nDataTables
