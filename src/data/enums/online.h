#pragma once

// Online battles: tiers, lobbies, bots and matching servers. Sheets and saved games spell members by name, so no member
// is ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eBattleModeTierType)
ENUM_DECLARATION(ePvpLobbyType)
ENUM_DECLARATION(eBotDifficultyType)
ENUM_DECLARATION(eMatchingServerType)

// clang-format off

ENUM(eBattleModeTierType, BMTT_None, BMTT_1, BMTT_2, BMTT_3, BMTT_4, BMTT_5, BMTT_6, BMTT_7, BMTT_8, BMTT_9, BMTT_10,
     BMTT_11, BMTT_12, BMTT_13, BMTT_14, BMTT_15, BMTT_16, BMTT_17, BMTT_18, BMTT_19, BMTT_20, BMTT_21, BMTT_22,
     BMTT_23, BMTT_24, BMTT_25, BMTT_26, BMTT_27, BMTT_28, BMTT_29, BMTT_30)

ENUM(ePvpLobbyType, PLT_None, PLT_1, PLT_2, PLT_3, PLT_4, PLT_5, PLT_6, PLT_7, PLT_8, PLT_9, PLT_10, PLT_11, PLT_12,
     PLT_13, PLT_14, PLT_15, PLT_16, PLT_17, PLT_18, PLT_19, PLT_20, PLT_21, PLT_22)

ENUM(eBotDifficultyType, BDT_None, BDT_Lv1, BDT_Lv2, BDT_Lv3, BDT_Lv4, BDT_Lv5, BDT_Lv6, BDT_Lv7, BDT_Lv8, BDT_Lv9,
     BDT_Lv10, BDT_Lv11)

ENUM(eMatchingServerType, MST_None, MST_Korea, MST_US, MST_Aisa, MST_Europe, MST_ETC = 4)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
