#pragma once

// The modes of play. Sheets and saved games spell members by name, so no member is ever renamed, not even a misspelt
// one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eModeGroupType)
ENUM_DECLARATION(eModeType)

// clang-format off

ENUM(eModeGroupType, MGT_None, MGT_PVE, MGT_PVP)

/// MT_Battle is the online duel, MT_Experience the weapon trial.
ENUM(eModeType, MT_None, MT_Scenario, MT_Battle, MT_Farming, MT_Experience, MT_Defense)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
