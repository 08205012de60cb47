#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "foundation/date_time.h"
#include "foundation/game_setting.h"

// The JSON form of cGameData, cGameSetting, ItemAmounts and ctest.

/// What a lenient reading changed, a line each: where, what it found, what it took instead.
using SaveRepairs = std::vector<std::string>;

/// The record of EncryptionTools::test.
struct ctest {
    int a = 0;
    DateTime last = NeverSet;
    FIELDS(a, last)
};

/// Compact; members in their listed order, then the computed ones; enumerations by name.
template <class Record>
std::string ToJsonText(const Record& record);

/// A member that the text lacks keeps its default, and one that the record lacks is skipped. Throws when the text is
/// not JSON or a value has the wrong type.
template <class Record>
Record FromJsonText(std::string_view text);
/// The same, but a value of the wrong type or out of range is repaired, and a row with an unknown key set aside; each
/// change is described in `repairs`. Throws only when the text is not a JSON object.
template <class Record>
Record FromJsonText(std::string_view text, SaveRepairs& repairs);
/// Whether the text is a JSON object that a record can be read from, leniently at least.
bool IsRecordText(std::string_view text);
