/*
 * Collects the numbered points of both areas, zombie starts and ping-pong points alike, into the
 * single PVP_Point_Data.
 */
#include "enemies/pvp_move_points.h"

#include "engine/anim/spline.h"

REGISTER_COMPONENT(PVP_MOVE_POINT_Script)

void PVP_MOVE_POINT_Script::Init() {
    for (const auto& parent :
         {Zombie_Start_Point_Area_A, Zombie_Start_Point_Area_B, PingPong_Point_Area_A, PingPong_Point_Area_B}) {
        AddNumberedPoints(*parent, PVP_Point_Data);
    }
}
