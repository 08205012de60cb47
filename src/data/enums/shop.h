#pragma once

// The shops, their goods and packages, and the draws. Sheets and saved games spell members by name, so no member is
// ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eGoodsType)
ENUM_DECLARATION(eGoodsSaleType)
ENUM_DECLARATION(eShopType)
ENUM_DECLARATION(ePackageRewardType)
ENUM_DECLARATION(eDrawSystemType)
ENUM_DECLARATION(eDrawSystemRewardType)
ENUM_DECLARATION(eEffectDisplayType)

// clang-format off

/// What a shop row sells; GoodsItemMapping lists its contents.
ENUM(eGoodsType, GT_None, GT_Energy, GT_Gold, GT_Money, GT_Pvp_Coin, GT_Mileage_Point, GT_Slotmachine_Coin,
     GT_Grenade_Item, GT_HealKit_Item, GT_Character_Up_Exp, GT_PvpPlay_Ticket, GT_Weapon_Ticket, GT_Character_Ticket,
     GT_FreeGift_Ticket, GT_DailyGift_Ticket, GT_CharacterPiece_AR0, GT_CharacterPiece_AR1, GT_CharacterPiece_SG1,
     GT_CharacterPiece_MG1, GT_WeaponPiece_SG1, GT_WeaponPiece_SG2, GT_WeaponPiece_SG3, GT_WeaponPiece_SG4,
     GT_WeaponPiece_SG5, GT_WeaponPiece_SG6, GT_WeaponPiece_SG7, GT_WeaponPiece_SG8, GT_WeaponPiece_SG9,
     GT_WeaponPiece_SG10, GT_WeaponPiece_SG11, GT_WeaponPiece_SG12, GT_WeaponPiece_AR1, GT_WeaponPiece_AR2,
     GT_WeaponPiece_AR3, GT_WeaponPiece_AR4, GT_WeaponPiece_AR5, GT_WeaponPiece_AR6, GT_WeaponPiece_AR7,
     GT_WeaponPiece_AR8, GT_WeaponPiece_AR9, GT_WeaponPiece_AR10, GT_WeaponPiece_AR11, GT_WeaponPiece_AR12,
     GT_WeaponPiece_MG1, GT_WeaponPiece_MG2, GT_WeaponPiece_MG3, GT_WeaponPiece_MG4, GT_WeaponPiece_MG5,
     GT_WeaponPiece_MG6, GT_WeaponPiece_MG7, GT_WeaponPiece_MG8, GT_WeaponPiece_MG9, GT_WeaponPiece_MG10,
     GT_WeaponPiece_MG11, GT_WeaponPiece_MG12, GT_Energy10, GT_Energy50, GT_Gift, GT_Gold_Ads, GT_Gold200, GT_Gold500,
     GT_Gold1000, GT_Gold2400, GT_Gold3750, GT_Gold6500, GT_Gold16000, GT_Money1000, GT_Money20000, GT_Money50000,
     GT_Money100000, GT_Money240000, GT_Money375000, GT_Money650000, GT_Money1600000, GT_Grenade1, GT_Grenade5,
     GT_HealKit1, GT_HealKit5, GT_CharacterExp1, GT_CharacterExp5, GT_LvUp_AR1, GT_LvUp_AR5, GT_LvUp_SG1, GT_LvUp_SG5,
     GT_LvUp_MG1, GT_LvUp_MG5, GT_Package1, GT_Package2, GT_Package3, GT_Package4, GT_Package5, GT_Package6,
     GT_Package7, GT_Package8, GT_Package9, GT_Package10, GT_Package11, GT_Package12, GT_Package13, GT_Package14,
     GT_Package15, GT_Package16, GT_Package17, GT_Package18, GT_Package19, GT_Package20, GT_Package21, GT_Package22,
     GT_Package23, GT_Package24, GT_Package25, GT_Package26, GT_Package27, GT_Package28, GT_Package29, GT_Package30,
     GT_Package31, GT_Package32, GT_Package33, GT_Package34, GT_Package35, GT_Package36, GT_Package37, GT_Package38,
     GT_Package39, GT_Package40, GT_Package41, GT_Package42, GT_Package43, GT_Package44, GT_Package45, GT_Package46,
     GT_Package47, GT_Package48, GT_Package49, GT_Package50, GT_Package51, GT_Package52, GT_Package53, GT_Package54,
     GT_Package55, GT_Package56, GT_Package57, GT_Package58, GT_Package59, GT_Package60, GT_Package61, GT_Package62,
     GT_Package63, GT_Package64, GT_Package65, GT_Package66, GT_Package67, GT_Package68, GT_Package69, GT_Package70,
     GT_Package71, GT_Package72, GT_Package73, GT_Package74, GT_Package75, GT_Package76, GT_Package77, GT_Package78,
     GT_Package79, GT_Package80, GT_Package81, GT_Package82, GT_Package83, GT_Package84, GT_Package85, GT_Package86,
     GT_Package87, GT_Package88, GT_Package89, GT_Package90, GT_Package91, GT_Package92, GT_Package93, GT_Package94,
     GT_Package95, GT_Package96, GT_Package97, GT_Package98, GT_Package99, GT_Package100, GT_PlayerGrowthPackage1,
     GT_ClearStagePackage1, GT_BattlePass, GT_CharacterExp10, GT_CharacterExp50, GT_LvUp_AR10, GT_LvUp_AR50,
     GT_LvUp_SG10, GT_LvUp_SG50, GT_LvUp_MG10, GT_LvUp_MG50, GT_Energy_Ads, GT_WeaponPiece_AR13, GT_WeaponPiece_AR14,
     GT_WeaponPiece_AR15, GT_WeaponPiece_AR16, GT_WeaponPiece_SG13, GT_WeaponPiece_SG14, GT_WeaponPiece_SG15,
     GT_WeaponPiece_SG16, GT_WeaponPiece_MG13, GT_WeaponPiece_MG14, GT_WeaponPiece_MG15, GT_WeaponPiece_MG16, GT_NoAds,
     GT_MNG2, GT_MNG3, GT_MNG4, GT_AT2, GT_AT3)

ENUM(eGoodsSaleType, GST_None, GST_Item, GST_Free, GST_Ads, GST_Cash)

ENUM(eShopType, ST_None, ST_CashShop_Cash, ST_CashShop_Supplies, ST_CashShop_Material, ST_EnergyShop, ST_MileageShop,
     ST_PvpShop, ST_PvpTicketShop, ST_SlotMachineShop, ST_PackageShop, ST_GiftShop, ST_BattlePass, ST_DefenseShop)

ENUM(ePackageRewardType, PRT_None, PRT_Normal, PRT_Step, PRT_Custom)

ENUM(eDrawSystemType, DST_None, DST_Weapon_Draw, DST_Character_Draw, DST_DailyGift_Draw, DST_FreeGift_Draw)

ENUM(eDrawSystemRewardType, DSRT_None, DSRT_SS_Weapon, DSRT_S_Weapon, DSRT_A_Weapon, DSRT_B_Weapon, DSRT_C_Weapon,
     DSRT_D_Weapon, DSRT_Character, DSRT_Item)

/// How a drawn card is revealed.
ENUM(eEffectDisplayType, EDT_None, EDT_SS, EDT_S, EDT_A, EDT_B, EDT_C, EDT_Character)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
