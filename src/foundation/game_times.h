#pragma once

#include <string>

#include "foundation/date_time.h"

/// The times that screens and the hub share: the daily reset and the countdowns.
namespace GameTools {

/// The next daily reset; at the very instant of one, that one.
DateTime GetResetTime();
/// The next reset of a cycle of `intervalDay` days (at least 1) that began on the day of `standard`.
DateTime GetFakeResetTime(DateTime standard, int intervalDay);
/// "2d 05:07", "05:07:09" or "07:09".
std::string GetTimeStr(TimeSpan span);
std::string GetTimeStr(float seconds);

}  // namespace GameTools
