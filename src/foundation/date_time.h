#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/time.h"

/// A reading of the device's clock in its own time zone. The game's rules and the saved game use no other kind.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;
using TimeSpan = std::chrono::milliseconds;

/// What a saved instant holds until it is first set.
inline constexpr DateTime NeverSet = std::chrono::local_days(std::chrono::year(1) / 1 / 1);

DateTime LocalNow();
DateTime ToLocal(engine::Instant instant);
engine::Instant ToInstant(DateTime time);

/// The midnight at which that day began.
constexpr DateTime DateOf(DateTime time) {
    return std::chrono::floor<std::chrono::days>(time);
}

/// By a strftime pattern, such as "%Y.%m.%d".
std::string FormatDateTime(DateTime time, const char* pattern);

/// ISO 8601, with the fraction of a second unless it is 0, and with the zone's offset if asked for.
std::string WriteTimestamp(DateTime time, bool withOffset);
/// A text with an offset is moved into the device's zone; one without is taken as it stands.
std::optional<DateTime> ReadTimestamp(std::string_view text);
