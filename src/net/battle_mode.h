#pragma once

#include "engine/core/reflect.h"

namespace nDataTables {
ENUM_DECLARATION(eModeType)
}  // namespace nDataTables
using namespace nDataTables;

// The mode of the battle under way, for those that need no more of the state of play.

eModeType BattleMode();
bool IsOnlineBattle();
bool IsDefenseBattle();
