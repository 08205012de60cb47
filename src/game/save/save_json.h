#pragma once

#include <string>
#include <string_view>

#include "game/save/game_data.h"
#include "game/save/game_setting.h"

// The JSON form of cGameData, cGameSetting, ItemAmounts and ctest.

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
