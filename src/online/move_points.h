#pragma once

#include "engine/scene/component.h"

/// The points of an online arena.
class PVP_MOVE_POINT_Script : public engine::Component {
public:
    void Init();

    engine::Handle<engine::Object> Player_Start_Pos_A, Player_Start_Pos_B;
};
