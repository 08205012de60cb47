#pragma once

#include <map>

#include "data/enums/stages.h"

class BattleDirector;

/// What the player or a civilian waits for before leaving a point of a path.
struct PathCondition {
    MOVE_CONDITION_TYPE Type;
    float& Amount;  ///< Kills, or seconds, which are counted down in place.
    float ZombieIndex;

    /// Asked once a frame. `killsByKind` is by `ZombieIDX`.
    bool Holds(int kills, const std::map<int, int>& killsByKind, const BattleDirector& director) const;
};

template <class Step>
PathCondition ConditionOf(Step& step) {
    return {step.Move_Condition_Type, step.Move_Condition_1_Value, step.Move_Condition_2_Value};
}
