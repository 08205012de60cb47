#pragma once

#include "data/table.h"
#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(ePushMessageType)

/// The texts of a local notification, as keys in "etc".
struct cPush_Local {
    ePushMessageType PushMessageType{};
    int Title = 0;
    int Description = 0;
    FIELDS(PushMessageType, Title, Description)

    auto Key() const { return std::tie(PushMessageType); }
};

struct cPushTable {
    Table<cPush_Local> Push_Local;
    FIELDS(Push_Local)
};

/// The Push group of the game's tables, read from its sheets with the others on first use.
const cPushTable& PushTable();

}  // namespace nDataTables
