#pragma once

// The store a build is made for and the notifications the game sets. Sheets and saved games spell members by name, so
// no member is ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(ePushMessageType)
ENUM_DECLARATION(eMarketType)

// clang-format off

ENUM(ePushMessageType, PMT_None, PMT_EnergyFull, PMT_SlotmachineCharge, PMT_24H)

ENUM(eMarketType, None, MainStore, AltStore, IOS)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
