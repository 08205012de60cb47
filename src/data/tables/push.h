#pragma once

#include "data/enums.h"
#include "data/table.h"

namespace nDataTables {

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

}  // namespace nDataTables
