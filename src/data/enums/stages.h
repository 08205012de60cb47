#pragma once

// Stages and tutorials: a stage's kind and goal, the moves along its path and the steps of a tutorial. Sheets and saved
// games spell members by name, so no member is ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eScenarioStageType)
ENUM_DECLARATION(eStageClearConditionType)
ENUM_DECLARATION(MOVE_CONDITION_TYPE)
ENUM_DECLARATION(eCharacterImgPositionType)
ENUM_DECLARATION(eTutorialActionType)

// clang-format off

ENUM(eScenarioStageType, SST_None, SST_Normal, SST_Boss, SST_Defense)

ENUM(eStageClearConditionType, SCCT_None, SCCT_KillAllZombie, SCCT_KillAllZombieInTime, SCCT_KillSpecificZombie,
     SCCT_KillSpecificZombieInTime, SCCT_SurviveInTime, SCCT_ProtectNPC, SCCT_ProtectNPCInTime, SCCT_ClearAllWave)

/// What sends the player or a civilian on to the next point.
ENUM(MOVE_CONDITION_TYPE, AFTER_SECOND, KILL_COUNT, TARGET_KILL_COUNT, SCREEN_ALL_KILL, DO_NOT_MOVE)

ENUM(eCharacterImgPositionType, CIPT_None, CIPT_Left, CIPT_Right, CIPT_Leader)

ENUM(eTutorialActionType, TAT_None, TAT_ST1_Turn, TAT_ST1_DragGuide, TAT_ST1_AimGuide1, TAT_ST1_AimGuide2,
     TAT_SkillButtonGuide, TAT_DT1_Wave, TAT_DT1_ZombieGauge, TAT_DT1_MiniGun, TAT_DT1_Turret, TAT_DT1_Reward)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
