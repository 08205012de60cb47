#pragma once

#include "data/enums.h"
#include "game/game_manager.h"

inline eModeType BattleMode() {
    return GameManager::instance().curModeType;
}

inline bool IsOnlineBattle() {
    return BattleMode() == eModeType::MT_Battle;
}

inline bool IsDefenseBattle() {
    return BattleMode() == eModeType::MT_Defense;
}
