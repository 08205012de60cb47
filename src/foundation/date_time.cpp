/*
 * Converts between instants, local clock readings and ISO 8601 text. A DateTime counts local time
 * as if it were UTC, so gmtime_r splits it into fields without applying a zone; the device's zone
 * comes in through ToLocal and ToInstant. ReadTimestamp works from the front, its helpers removing
 * what they read, and what remains decides between a plain reading, an offset and a refusal.
 */
#include "foundation/date_time.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/core/strings.h"

using namespace std::chrono;

namespace {

constexpr int FractionDigits = 3;

std::tm Fields(DateTime time) {
    // Floor rounds down before 1970 too, so the fraction left over is never negative.
    const std::time_t whole = floor<seconds>(time).time_since_epoch().count();
    std::tm fields{};
    gmtime_r(&whole, &fields);
    return fields;
}

/// Takes `count` digits and then `separator`, if one is given, off the front of `text`.
std::optional<int> TakeNumber(std::string_view& text, size_t count, std::string_view separator = {}) {
    // The default empty separator matches anything.
    if (text.size() < count || !text.substr(count).starts_with(separator)) return std::nullopt;
    const std::optional<unsigned> number = engine::ParseNumber<unsigned>(text.substr(0, count));
    text.remove_prefix(count + separator.size());
    return number;
}

milliseconds TakeFraction(std::string_view& text) {
    if (!text.starts_with('.')) return {};
    const size_t end = std::min(text.find_first_not_of("0123456789", 1), text.size());
    std::string digits(text.substr(1, end - 1));
    // Pads or cuts to milliseconds: ".5" becomes 500 and ".1234567" becomes 123.
    digits.resize(FractionDigits, '0');
    text.remove_prefix(end);
    return milliseconds(std::stoi(digits));
}

std::optional<minutes> ReadOffset(std::string_view text) {
    if (text == "Z") return minutes(0);
    if (!text.starts_with('+') && !text.starts_with('-')) return std::nullopt;
    const int sign = text.starts_with('-') ? -1 : 1;
    text.remove_prefix(1);
    const auto hour = TakeNumber(text, 2, ":");
    const auto minute = TakeNumber(text, 2);
    if (!hour || !minute || !text.empty()) return std::nullopt;
    // The sign covers hours and minutes alike: "-05:30" is -330 minutes.
    return sign * (hours(*hour) + minutes(*minute));
}

}  // namespace

DateTime LocalNow() {
    return ToLocal(engine::Time::WallClock());
}

DateTime ToLocal(engine::Instant instant) {
    const std::time_t whole = floor<seconds>(instant).time_since_epoch().count();
    std::tm fields{};
    localtime_r(&whole, &fields);
    // Uses the offset in force at that instant, and adds it to the unrounded time to keep the
    // milliseconds.
    return DateTime(instant.time_since_epoch() + seconds(fields.tm_gmtoff));
}

engine::Instant ToInstant(DateTime time) {
    std::tm fields = Fields(time);
    // Lets mktime find out whether summer time applies; gmtime_r has set this to 0, which would
    // mean standard time.
    fields.tm_isdst = -1;
    return engine::Instant(seconds(std::mktime(&fields)) + (time - floor<seconds>(time)));
}

std::string FormatDateTime(DateTime time, const char* pattern) {
    const std::tm fields = Fields(time);
    char text[128];
    // A result that does not fit the buffer has length 0 and gives an empty string.
    return {text, std::strftime(text, sizeof text, pattern, &fields)};
}

std::string WriteTimestamp(DateTime time, bool withOffset) {
    std::string text = FormatDateTime(time, "%04Y-%m-%dT%H:%M:%S");
    if (const milliseconds fraction = time - floor<seconds>(time); fraction.count() != 0) {
        text += fmt::format(".{:03}", fraction.count());
        // Turns ".120" into ".12". The fraction is not 0 here, so a digit stays after the point.
        text.erase(text.find_last_not_of('0') + 1);
    }
    if (!withOffset) return text;
    // The reading taken as UTC, less its true instant, is the offset: 09:00 for midnight UTC gives
    // +09:00.
    const hh_mm_ss offset(duration_cast<minutes>(time.time_since_epoch() - ToInstant(time).time_since_epoch()));
    return text + fmt::format("{}{:02}:{:02}", offset.is_negative() ? '-' : '+', offset.hours().count(),
                              offset.minutes().count());
}

std::optional<DateTime> ReadTimestamp(std::string_view text) {
    const auto y = TakeNumber(text, 4, "-");
    const auto m = TakeNumber(text, 2, "-");
    const auto d = TakeNumber(text, 2, "T");
    const auto hour = TakeNumber(text, 2, ":");
    const auto minute = TakeNumber(text, 2, ":");
    const auto second = TakeNumber(text, 2);
    if (!y || !m || !d || !hour || !minute || !second) return std::nullopt;
    const year_month_day date = year(*y) / *m / *d;
    // ok() refuses dates such as 30 February.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    // TakeFraction also shortens the text, so this must come before the test for a remainder.
    const DateTime written = local_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) + TakeFraction(text);
    if (text.empty()) return written;
    const std::optional<minutes> offset = ReadOffset(text);
    if (!offset) return std::nullopt;
    // At UTC+9, "12:00:00+02:00" is 10:00 UTC and reads 19:00.
    return ToLocal(engine::Instant(written.time_since_epoch() - *offset));
}
