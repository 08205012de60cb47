#pragma once

#include <optional>

#include "engine/core/reflect.h"

namespace nDataTables {
ENUM_DECLARATION(eModeType)
ENUM_DECLARATION(eNaviPositionType)
}  // namespace nDataTables

using namespace nDataTables;

ENUM(eGameState, None, Title, MainLobby, PVE, PVP, Defense)

/// Where the run stands: its state, its mode and what is being played. It is GameManager's part for it, and has its
/// names; a battle that asks only this includes only this.
struct cPlayState {
    eGameState curGameState = eGameState::None;
    eModeType curModeType;
    eNaviPositionType curNaviType;  ///< What the lobby opens when it next starts.
    int curScenarioIdx = 1;
    /// Defense stages are numbered from one above cGameData::DefenseStageBase.
    static constexpr int FirstDefenseIdx = 1001;
    int curDefenseIdx = FirstDefenseIdx;
    int curPvpMapIDX = 1;
    int curPvpPatternGroup = 1;
    bool isPlayWithAI = false;
    bool isReconnectPVP = false;  ///< The title is resuming an interrupted online battle.

    /// No mode, and the lobby opens at its main screen.
    cPlayState();

    /// PVE keeps the mode (MT_Scenario when none is given), PVP makes it MT_Battle, any other state MT_None. The
    /// default is MT_None, the enum's first member.
    void SetGameState(eGameState state, eModeType mode = {});
    void SetNavigation(eNaviPositionType type) { curNaviType = type; }
};

/// The running game's.
cPlayState& PlayState();
