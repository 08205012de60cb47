#pragma once

#include "data/enums/modes.h"

// The mode of the battle under way, for those that need no more of the state of play.

eModeType BattleMode();
bool IsOnlineBattle();
bool IsDefenseBattle();
