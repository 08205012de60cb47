#pragma once

#include "data/enums/stages.h"

/// The battle is lost when the time runs out.
inline bool IsRaceAgainstTime(eStageClearConditionType rule) {
    using enum eStageClearConditionType;
    return rule == SCCT_KillAllZombieInTime || rule == SCCT_KillSpecificZombieInTime;
}

/// The battle is won when the time runs out.
inline bool IsHoldingOut(eStageClearConditionType rule) {
    using enum eStageClearConditionType;
    return rule == SCCT_SurviveInTime || rule == SCCT_ProtectNPCInTime;
}

inline bool HasTimeLimit(eStageClearConditionType rule) {
    return IsRaceAgainstTime(rule) || IsHoldingOut(rule);
}
