#pragma once

#include "foundation/game_setting.h"

// The running game's options, for code that needs nothing else of what the game keeps. The saving part holds them
// (as GameSettingData) and reads them at the start.

cGameSetting& GameOptions();
/// Writes them at once.
void SaveGameOptions();
