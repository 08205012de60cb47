#pragma once

#include "kdtool/session.h"

class GameManager;

namespace kdtool {

/// The hub with its saved game. If the game has not been launched, they are brought up without the title.
GameManager& Hub(Session& session);

}  // namespace kdtool
