#pragma once

#include <vector>

#include "engine/scene/component.h"

/// The points of the player's path. A point's rotation is the direction that the player turns to there.
class PLAYER_MOVE_POINT_Script : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> Player_Move_Point;
    FIELDS(Player_Move_Point)
};
