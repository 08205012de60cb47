#pragma once

#include <vector>

#include "enemies/move_points.h"

/// The points of an online arena.
class PVP_MOVE_POINT_Script : public engine::Component {
public:
    /// Fills `PVP_Point_Data`.
    void Init();

    engine::Handle<engine::Object> Player_Start_Pos_A, Player_Start_Pos_B;
    std::vector<JUMP_MOVE_DATA> Jump_Move_Data;
    NumberedPoints PVP_Point_Data;

private:
    // The parents of the numbered points.
    engine::Handle<engine::Object> Zombie_Start_Point_Area_A, Zombie_Start_Point_Area_B;
    engine::Handle<engine::Object> PingPong_Point_Area_A, PingPong_Point_Area_B;
    FIELDS(Player_Start_Pos_A, Player_Start_Pos_B, Zombie_Start_Point_Area_A, Zombie_Start_Point_Area_B,
           PingPong_Point_Area_A, PingPong_Point_Area_B, Jump_Move_Data)
};
