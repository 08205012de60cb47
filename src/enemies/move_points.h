#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.h"

namespace anim {
class Spline;
}

/// The route of one jumper.
struct JUMP_MOVE_DATA {
    /// Two or more, end to start. The last is the leap at the player, which is repeated.
    std::vector<engine::Handle<anim::Spline>> Jump_Creator;
    float Jump_Atk_Time = 1;  ///< Seconds into the leap at which it strikes out.
    int PVP_Point_Index = 0;  ///< The arena's start point that this route belongs to.
    FIELDS(Jump_Creator, Jump_Atk_Time, PVP_Point_Index)
};

/// The walk of one faller to the edge of its ledge.
struct FALL_MOVE_DATA {
    engine::Handle<anim::Spline> Fall_Creator;
    float Fall_Time = 3;  ///< Seconds that it tumbles.
    FIELDS(Fall_Creator, Fall_Time)
};

struct ZOMBIE_MOVE_DATA {
    std::vector<JUMP_MOVE_DATA> Jump_Move_Data;
    std::vector<FALL_MOVE_DATA> Fall_Move_Data;
    FIELDS(Jump_Move_Data, Fall_Move_Data)
};

using NumberedPoints = std::map<int, engine::Handle<engine::Object>>;

/// Enters each object below `parent` under the number that its name spells. A number keeps its first point.
void AddNumberedPoints(engine::Object& parent, NumberedPoints& points);

/// Where the zombies of a single-player stage come from.
class ZOMBIE_MOVE_POINT_Script : public engine::Component {
public:
    void Walk_Move_Data_Init() { AddNumberedPoints(*Walk_Move_Data_OJ, Walk_Move_Data_Dic); }

    engine::Handle<engine::Object> Walk_Move_Data_OJ;
    ZOMBIE_MOVE_DATA Zombie_Move_Data;
    NumberedPoints Walk_Move_Data_Dic;

private:
    void OnLoad(const engine::Node& source) override;
    FIELDS(Walk_Move_Data_OJ, Zombie_Move_Data)
};

struct NPC_MOVE_POS_DATA {
    std::vector<engine::Handle<engine::Object>> Npc_Move_Point;
    FIELDS(Npc_Move_Point)
};

/// The path points of a stage's civilians, one list each.
class NPC_MOVE_POINT_Script : public engine::Component {
public:
    std::vector<NPC_MOVE_POS_DATA> Npc_Move_Point;

private:
    FIELDS(Npc_Move_Point)
};

/// Where a boss makes its entrance, and the points that it jumps, walks or burrows to.
class BOSS_BERSERK_POS_Script : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> Boss_Berserk_Pos;
    engine::Handle<engine::Object> Boss_Opening_Pos;

private:
    void OnLoad(const engine::Node& source) override;
    FIELDS(Boss_Berserk_Pos, Boss_Opening_Pos)
};
