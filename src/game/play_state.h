#pragma once

#include <optional>

#include "data/enums/modes.h"
#include "data/enums/navigation.h"

ENUM(eGameState, None, Title, MainLobby, PVE, PVP, Defense)

/// Where the run stands: its state, its mode and what is being played. It is GameManager's part for it, and has its
/// names; a battle that asks only this includes only this.
struct cPlayState {
    eGameState curGameState = eGameState::None;
    eModeType curModeType = eModeType::MT_None;
    eNaviPositionType curNaviType = eNaviPositionType::NPT_Lobby;  ///< What the lobby opens when it next starts.
    int curScenarioIdx = 1;
    int curDefenseIdx = 1001;  ///< Defense stages are numbered from one above cGameData::DefenseStageBase.
    int curPvpMapIDX = 1;
    int curPvpPatternGroup = 1;
    bool isPlayWithAI = false;
    bool isReconnectPVP = false;  ///< The title is resuming an interrupted online battle.

    /// PVE keeps the mode (MT_Scenario when none is given), PVP makes it MT_Battle, any other state MT_None.
    void SetGameState(eGameState state, eModeType mode = eModeType::MT_None);
    void SetNavigation(eNaviPositionType type) { curNaviType = type; }
};

/// The running game's.
cPlayState& PlayState();
