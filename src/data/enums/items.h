#pragma once

// Items the inventory holds, as rewards, costs and draws name them. Sheets and saved games spell members by name, so no
// member is ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eItemGroupType)

// clang-format off

/// Anything the inventory can hold. Weapon pieces start at 1000, character pieces at 2000.
ENUM(eItemType, IT_None, IT_Energy, IT_Gold, IT_Money, IT_Pvp_Coin, IT_Mileage_Point, IT_Slotmachine_Coin,
     IT_Grenade_Item, IT_HealKit_Item, IT_Character_Up_Exp, IT_PvpPlay_Ticket, IT_Weapon_Ticket, IT_Character_Ticket,
     IT_FreeGift_Ticket, IT_DailyGift_Ticket, IT_LvUp_AR, IT_LvUp_SG, IT_LvUp_MG, IT_WeaponPiece_AR1 = 1000,
     IT_WeaponPiece_AR2, IT_WeaponPiece_AR3, IT_WeaponPiece_AR4, IT_WeaponPiece_AR5, IT_WeaponPiece_AR6,
     IT_WeaponPiece_AR7, IT_WeaponPiece_AR8, IT_WeaponPiece_AR9, IT_WeaponPiece_AR10, IT_WeaponPiece_AR11,
     IT_WeaponPiece_AR12, IT_WeaponPiece_SG1, IT_WeaponPiece_SG2, IT_WeaponPiece_SG3, IT_WeaponPiece_SG4,
     IT_WeaponPiece_SG5, IT_WeaponPiece_SG6, IT_WeaponPiece_SG7, IT_WeaponPiece_SG8, IT_WeaponPiece_SG9,
     IT_WeaponPiece_SG10, IT_WeaponPiece_SG11, IT_WeaponPiece_SG12, IT_WeaponPiece_MG1, IT_WeaponPiece_MG2,
     IT_WeaponPiece_MG3, IT_WeaponPiece_MG4, IT_WeaponPiece_MG5, IT_WeaponPiece_MG6, IT_WeaponPiece_MG7,
     IT_WeaponPiece_MG8, IT_WeaponPiece_MG9, IT_WeaponPiece_MG10, IT_WeaponPiece_MG11, IT_WeaponPiece_MG12,
     IT_WeaponPiece_AR13, IT_WeaponPiece_AR14, IT_WeaponPiece_AR15, IT_WeaponPiece_AR16, IT_WeaponPiece_SG13,
     IT_WeaponPiece_SG14, IT_WeaponPiece_SG15, IT_WeaponPiece_SG16, IT_WeaponPiece_MG13, IT_WeaponPiece_MG14,
     IT_WeaponPiece_MG15, IT_WeaponPiece_MG16, IT_WeaponPiece_MNG2, IT_WeaponPiece_MNG3, IT_WeaponPiece_MNG4,
     IT_WeaponPiece_AT2, IT_WeaponPiece_AT3, IT_CharacterPiece_AR0 = 2000, IT_CharacterPiece_AR1, IT_CharacterPiece_SG1,
     IT_CharacterPiece_MG1)

ENUM(eItemGroupType, IGT_None, IGT_ETC, IGT_CharacterPiece, IGT_WeaponPiece)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
