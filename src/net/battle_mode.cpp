/*
 * Tells which mode is being played by reading the play state at each call.
 */
#include "net/battle_mode.h"

#include "data/enums/modes.h"
#include "game/play_state.h"

eModeType BattleMode() {
    return PlayState().curModeType;
}

bool IsOnlineBattle() {
    return BattleMode() == eModeType::MT_Battle;
}

bool IsDefenseBattle() {
    return BattleMode() == eModeType::MT_Defense;
}
