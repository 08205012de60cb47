#pragma once

// Weapons: their groups, kinds and rarities. Sheets and saved games spell members by name, so no member is ever
// renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eWeaponType)
ENUM_DECLARATION(eWeaponRarityType)

// clang-format off

/// Assault rifle, shotgun, machine gun, and the mini-gun and turret of the defense mode.
ENUM(eWeaponGroupType, WGT_None, WGT_AR, WGT_SG, WGT_MG, WGT_MNG, WGT_AT)

ENUM(eWeaponType, WT_None, WT_AR1, WT_AR2, WT_AR3, WT_AR4, WT_AR5, WT_AR6, WT_AR7, WT_AR8, WT_AR9, WT_AR10, WT_AR11,
     WT_AR12, WT_AR13, WT_AR14, WT_AR15, WT_AR16, WT_SG1, WT_SG2, WT_SG3, WT_SG4, WT_SG5, WT_SG6, WT_SG7, WT_SG8,
     WT_SG9, WT_SG10, WT_SG11, WT_SG12, WT_SG13, WT_SG14, WT_SG15, WT_SG16, WT_MG1, WT_MG2, WT_MG3, WT_MG4, WT_MG5,
     WT_MG6, WT_MG7, WT_MG8, WT_MG9, WT_MG10, WT_MG11, WT_MG12, WT_MG13, WT_MG14, WT_MG15, WT_MG16, WT_MNG1, WT_MNG2,
     WT_MNG3, WT_MNG4, WT_AT1, WT_AT2, WT_AT3, WT_AT4)

ENUM(eWeaponRarityType, WRT_None, WRT_D, WRT_C, WRT_B, WRT_A, WRT_S, WRT_SS)

// clang-format on

/// Rifles, shotguns and machine guns, as against the mini-guns and turrets of the defense mode.
constexpr bool IsMainGroup(eWeaponGroupType group) {
    return group >= eWeaponGroupType::WGT_AR && group <= eWeaponGroupType::WGT_MG;
}

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
