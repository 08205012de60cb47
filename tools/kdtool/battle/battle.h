#pragma once

#include "kdtool/battle/auto_player.h"
#include "kdtool/session.h"

namespace kdtool {

/// The director of the running battle; fails when there is none.
GAMEPLAY_Script& Director();

/// Goes to a scenario or defense stage as its start button would, but for the cost, and waits until it is built.
void EnterStage(Session& session, int stageIdx);
void EnterLobby(Session& session);

/// Lets the auto-player play until the battle is won or lost. False when that many seconds pass first.
bool PlayOut(Session& session, AutoPlayer player, float seconds);

}  // namespace kdtool
