#pragma once

#include <string>
#include <tuple>
#include <vector>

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

}  // namespace nDataTables
