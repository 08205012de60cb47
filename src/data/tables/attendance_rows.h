#pragma once

#include <string>
#include <tuple>
#include <vector>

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
    static auto References();
};

}  // namespace nDataTables
