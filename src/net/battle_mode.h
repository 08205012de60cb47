#pragma once

#include "data/enums/modes.h"
#include "game/play_state.h"

inline eModeType BattleMode() {
    return PlayState().curModeType;
}

inline bool IsOnlineBattle() {
    return BattleMode() == eModeType::MT_Battle;
}

inline bool IsDefenseBattle() {
    return BattleMode() == eModeType::MT_Defense;
}
