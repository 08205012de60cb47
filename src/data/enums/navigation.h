#pragma once

// The lobby's places that a shortcut leads to. Sheets and saved games spell members by name, so no member is ever
// renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eNaviPositionType)

// clang-format off

/// Where in the lobby a shortcut leads.
ENUM(eNaviPositionType, NPT_None, NPT_Lobby, NPT_Scenario, NPT_PVP, NPT_WeaponList, NPT_WeaponDetail_AR,
     NPT_WeaponDetail_SG, NPT_WeaponDetail_MG, NPT_CharacterDetail, NPT_MainShop_Cash, NPT_MainShop_Supplies,
     NPT_MainShop_Material, NPT_Quest_Main, NPT_Quest_Daily, NPT_Quest_Achievement, NPT_DrawMenu_Weapon,
     NPT_DrawMenu_Character, NPT_DrawMenu_Daily, NPT_DrawMenu_Free, NPT_PackagePopup = 20, NPT_EventPopup,
     NPT_BattlePassPopup, NPT_Defense)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
