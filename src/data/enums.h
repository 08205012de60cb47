#pragma once

// The enumerations of the static data. Sheets and saved games spell members by name, so no member is ever renamed,
// not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// clang-format off

// ---- Items, shops and draws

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

// ---- Weapons

/// Assault rifle, shotgun, machine gun, and the mini-gun and turret of the defense mode.
ENUM(eWeaponGroupType, WGT_None, WGT_AR, WGT_SG, WGT_MG, WGT_MNG, WGT_AT)

ENUM(eWeaponType, WT_None, WT_AR1, WT_AR2, WT_AR3, WT_AR4, WT_AR5, WT_AR6, WT_AR7, WT_AR8, WT_AR9, WT_AR10, WT_AR11,
     WT_AR12, WT_AR13, WT_AR14, WT_AR15, WT_AR16, WT_SG1, WT_SG2, WT_SG3, WT_SG4, WT_SG5, WT_SG6, WT_SG7, WT_SG8,
     WT_SG9, WT_SG10, WT_SG11, WT_SG12, WT_SG13, WT_SG14, WT_SG15, WT_SG16, WT_MG1, WT_MG2, WT_MG3, WT_MG4, WT_MG5,
     WT_MG6, WT_MG7, WT_MG8, WT_MG9, WT_MG10, WT_MG11, WT_MG12, WT_MG13, WT_MG14, WT_MG15, WT_MG16, WT_MNG1, WT_MNG2,
     WT_MNG3, WT_MNG4, WT_AT1, WT_AT2, WT_AT3, WT_AT4)

ENUM(eWeaponRarityType, WRT_None, WRT_D, WRT_C, WRT_B, WRT_A, WRT_S, WRT_SS)

// ---- Characters and skills

ENUM(eCharacterType, CT_None, CT_AR0, CT_AR1, CT_SG1, CT_MG1)

ENUM(eCharacterRarityType, CRT_None, CRT_C, CRT_B)

ENUM(eCharacterSkillType, CST_None, CST_AR0_Skill1, CST_AR0_Skill2, CST_AR1_Skill1, CST_AR1_Skill2, CST_SG1_Skill1,
     CST_SG1_Skill2, CST_MG1_Skill1, CST_MG1_Skill2)

ENUM(eUseSkillType, UST_None, UST_Passive, UST_Active)

ENUM(eEffectType, ET_None, ET_Increase_AR_Atk_Per, ET_Increase_SG_Atk_Per, ET_Increase_MG_Atk_Per,
     ET_Increase_All_Atk_Per, ET_Increase_CriChance_int, ET_Increase_AR_CriDmg_Per, ET_Increase_SG_CriDmg_Per,
     ET_Increase_MG_CriDmg_Per, ET_Increase_All_CriDmg_Per)

ENUM(eActiveSkillType, AST_None, AST_Buff_Atk, AST_Buff_CriChance, AST_FireBottle)

ENUM(eDotType, DT_None, DT_Burn)

// ---- Zombies

ENUM(ZOMBIE_TYPE, None, WALKER, CRAWLER, THROWER, ANIMAL, BAT, BOMBER, SUICIDER, RUNNER, JUMPER, FALLER, BOSS_1, BOSS_2,
     BOSS_3, FALLER_THROW, FALLER_RUN)

/// What releases a spawn row.
ENUM(ZOMBIE_RESPAWN_CONDITION_TYPE, KILL_COUNT, TARGET_KILL_COUNT, PLAYER_MOVE_POINT, BOSS_ROAR)

/// How a zombie enters the field.
ENUM(RESPAWN_MAKE_TYPE, WALK, CRAWL, WANDER, DIRECT_FALL)

ENUM(ZOMBIE_ATK_TARGET, PLAYER, NPC, RANDOM)

ENUM(eZombiePartType, ZPT_None, ZPT_Head, ZPT_Body, ZPT_L_Hand, ZPT_R_Hand, ZPT_L_Leg, ZPT_R_Leg)

// ---- Stages and tutorials

ENUM(eModeGroupType, MGT_None, MGT_PVE, MGT_PVP)

/// MT_Battle is the online duel, MT_Experience the weapon trial.
ENUM(eModeType, MT_None, MT_Scenario, MT_Battle, MT_Farming, MT_Experience, MT_Defense)

ENUM(eScenarioStageType, SST_None, SST_Normal, SST_Boss, SST_Defense)

ENUM(eStageClearConditionType, SCCT_None, SCCT_KillAllZombie, SCCT_KillAllZombieInTime, SCCT_KillSpecificZombie,
     SCCT_KillSpecificZombieInTime, SCCT_SurviveInTime, SCCT_ProtectNPC, SCCT_ProtectNPCInTime, SCCT_ClearAllWave)

/// What sends the player or a civilian on to the next point.
ENUM(MOVE_CONDITION_TYPE, AFTER_SECOND, KILL_COUNT, TARGET_KILL_COUNT, SCREEN_ALL_KILL, DO_NOT_MOVE)

ENUM(eCharacterImgPositionType, CIPT_None, CIPT_Left, CIPT_Right, CIPT_Leader)

ENUM(eTutorialActionType, TAT_None, TAT_ST1_Turn, TAT_ST1_DragGuide, TAT_ST1_AimGuide1, TAT_ST1_AimGuide2,
     TAT_SkillButtonGuide, TAT_DT1_Wave, TAT_DT1_ZombieGauge, TAT_DT1_MiniGun, TAT_DT1_Turret, TAT_DT1_Reward)

// ---- Quests

/// The counters, levels and records of the saved game.
ENUM(eRecordDataType, RDT_None, RDT_All_KillCount, RDT_Scenario_KillCount, RDT_Battle_KillCount, RDT_All_HeadKillCount,
     RDT_Scenario_HeadKillCount, RDT_Battle_HeadKillCount, RDT_All_GrenadeKillCount, RDT_Scenario_GrenadeKillCount,
     RDT_Battle_GrenadeKillCount, RDT_All_ExplosivesKillCount, RDT_Scenario_ExplosivesKillCount,
     RDT_Battle_ExplosivesKillCount, RDT_All_ARKillCount, RDT_All_SGKillCount, RDT_All_MGKillCount,
     RDT_Scenario_ARKillCount, RDT_Scenario_SGKillCount, RDT_Scenario_MGKillCount, RDT_Battle_ARKillCount,
     RDT_Battle_SGKillCount, RDT_Battle_MGKillCount, RDT_All_GrenadeUseCount, RDT_Scenario_GrenadeUseCount,
     RDT_Battle_GrenadeUseCount, RDT_All_HealKitUseCount, RDT_Scenario_HealKitUseCount, RDT_Battle_HealKitUseCount,
     RDT_All_UseActiveSkill, RDT_Scenario_UseActiveSkill, RDT_Battle_UseActiveSkill, RDT_All_UseCharacter1ActiveSkill,
     RDT_All_UseCharacter2ActiveSkill, RDT_All_UseCharacter3ActiveSkill, RDT_All_UseCharacter4ActiveSkill,
     RDT_Scenario_UseCharacter1ActiveSkill, RDT_Scenario_UseCharacter2ActiveSkill,
     RDT_Scenario_UseCharacter3ActiveSkill, RDT_Scenario_UseCharacter4ActiveSkill, RDT_Battle_UseCharacter1ActiveSkill,
     RDT_Battle_UseCharacter2ActiveSkill, RDT_Battle_UseCharacter3ActiveSkill, RDT_Battle_UseCharacter4ActiveSkill,
     RDT_DailyLoginCount, RDT_GetGold, RDT_GetMoney, RDT_WeaponDrawCount, RDT_RarityD_GetWeaponPiece,
     RDT_RarityC_GetWeaponPiece, RDT_RarityB_GetWeaponPiece, RDT_RarityA_GetWeaponPiece, RDT_RarityS_GetWeaponPiece,
     RDT_RaritySS_GetWeaponPiece, RDT_CharacterDrawCount, RDT_Character1_GetCharacterPiece,
     RDT_Character2_GetCharacterPiece, RDT_Character3_GetCharacterPiece, RDT_Character4_GetCharacterPiece,
     RDT_Scenario_SweepCount, RDT_Scenario_SweepSuccessCount, RDT_Scenario_SweepFailCount, RDT_Slotmachine_PlayCount,
     RDT_Character1_Lv, RDT_Character2_Lv, RDT_Character3_Lv, RDT_Character4_Lv, RDT_AllCharacter_LvupCount,
     RDT_AllCharacter_ExpUseCount, RDT_Character1_ExpUseCount, RDT_Character2_ExpUseCount, RDT_Character3_ExpUseCount,
     RDT_Character4_ExpUseCount, RDT_Character1_Grade, RDT_Character2_Grade, RDT_Character3_Grade, RDT_Character4_Grade,
     RDT_AllCharacter_GradeupCount, RDT_PlayerLv, RDT_Scenario_PlayCount, RDT_Scenario_MaxClearStage,
     RDT_Scenario_ClearCount, RDT_Scenario_FailCount, RDT_Battle_PlayCount, RDT_Battle_WinCount, RDT_Battle_LoseCount,
     RDT_Battle_MaxTier, RDT_Battle_MaxTrophy, RDT_AR1_Lv, RDT_AR2_Lv, RDT_AR3_Lv, RDT_AR4_Lv, RDT_AR5_Lv, RDT_AR6_Lv,
     RDT_AR7_Lv, RDT_AR8_Lv, RDT_AR9_Lv, RDT_AR10_Lv, RDT_AR11_Lv, RDT_AR12_Lv, RDT_AR13_Lv, RDT_AR14_Lv, RDT_AR15_Lv,
     RDT_AR16_Lv, RDT_SG1_Lv, RDT_SG2_Lv, RDT_SG3_Lv, RDT_SG4_Lv, RDT_SG5_Lv, RDT_SG6_Lv, RDT_SG7_Lv, RDT_SG8_Lv,
     RDT_SG9_Lv, RDT_SG10_Lv, RDT_SG11_Lv, RDT_SG12_Lv, RDT_SG13_Lv, RDT_SG14_Lv, RDT_SG15_Lv, RDT_SG16_Lv, RDT_MG1_Lv,
     RDT_MG2_Lv, RDT_MG3_Lv, RDT_MG4_Lv, RDT_MG5_Lv, RDT_MG6_Lv, RDT_MG7_Lv, RDT_MG8_Lv, RDT_MG9_Lv, RDT_MG10_Lv,
     RDT_MG11_Lv, RDT_MG12_Lv, RDT_MG13_Lv, RDT_MG14_Lv, RDT_MG15_Lv, RDT_MG16_Lv, RDT_AllWeapon_LvupCount,
     RDT_AR_LvupCount, RDT_SG_LvupCount, RDT_MG_LvupCount, RDT_RarityD_LvupCount, RDT_RarityC_LvupCount,
     RDT_RarityB_LvupCount, RDT_RarityA_LvupCount, RDT_RarityS_LvupCount, RDT_RaritySS_LvupCount, RDT_GetWeaponCount,
     RDT_RarityD_GetWeaponCount, RDT_RarityC_GetWeaponCount, RDT_RarityB_GetWeaponCount, RDT_RarityA_GetWeaponCount,
     RDT_RarityS_GetWeaponCount, RDT_RaritySS_GetWeaponCount, RDT_AR1_Grade, RDT_AR2_Grade, RDT_AR3_Grade,
     RDT_AR4_Grade, RDT_AR5_Grade, RDT_AR6_Grade, RDT_AR7_Grade, RDT_AR8_Grade, RDT_AR9_Grade, RDT_AR10_Grade,
     RDT_AR11_Grade, RDT_AR12_Grade, RDT_AR13_Grade, RDT_AR14_Grade, RDT_AR15_Grade, RDT_AR16_Grade, RDT_SG1_Grade,
     RDT_SG2_Grade, RDT_SG3_Grade, RDT_SG4_Grade, RDT_SG5_Grade, RDT_SG6_Grade, RDT_SG7_Grade, RDT_SG8_Grade,
     RDT_SG9_Grade, RDT_SG10_Grade, RDT_SG11_Grade, RDT_SG12_Grade, RDT_SG13_Grade, RDT_SG14_Grade, RDT_SG15_Grade,
     RDT_SG16_Grade, RDT_MG1_Grade, RDT_MG2_Grade, RDT_MG3_Grade, RDT_MG4_Grade, RDT_MG5_Grade, RDT_MG6_Grade,
     RDT_MG7_Grade, RDT_MG8_Grade, RDT_MG9_Grade, RDT_MG10_Grade, RDT_MG11_Grade, RDT_MG12_Grade, RDT_MG13_Grade,
     RDT_MG14_Grade, RDT_MG15_Grade, RDT_MG16_Grade, RDT_AllWeapon_GradeupCount, RDT_AR_GradeupCount,
     RDT_SG_GradeupCount, RDT_MG_GradeupCount, RDT_RarityD_GradeupCount, RDT_RarityC_GradeupCount,
     RDT_RarityB_GradeupCount, RDT_RarityA_GradeupCount, RDT_RarityS_GradeupCount, RDT_RaritySS_GradeupCount,
     RDT_MileageShop_BuyCount, RDT_BattleShop_BuyCount, RDT_Battle_WinStreakCount, RDT_Battle_LoseStreakCount,
     RDT_UseGold, RDT_UseMoney, RDT_AR_GetWeaponCount, RDT_SG_GetWeaponCount, RDT_MG_GetWeaponCount,
     RDT_Character_TotalLv, RDT_StageMissionClearCount, RDT_Area1_StageMissionClearCount,
     RDT_Area2_StageMissionClearCount, RDT_Area3_StageMissionClearCount, RDT_Area4_StageMissionClearCount,
     RDT_Area5_StageMissionClearCount, RDT_Battle_MaxWinStreakCount, RDT_Battle_MaxLoseStreakCount,
     RDT_DailyQuest_GetPointRewardCount, RDT_DailyGiftDrawCount, RDT_FreeGiftDrawCount,
     RDT_Area6_StageMissionClearCount, RDT_Area7_StageMissionClearCount, RDT_Area8_StageMissionClearCount,
     RDT_Area9_StageMissionClearCount, RDT_Area10_StageMissionClearCount, RDT_Area11_StageMissionClearCount,
     RDT_Area12_StageMissionClearCount, RDT_Area13_StageMissionClearCount, RDT_Area14_StageMissionClearCount,
     RDT_Area15_StageMissionClearCount, RDT_Area16_StageMissionClearCount, RDT_Area17_StageMissionClearCount,
     RDT_Area18_StageMissionClearCount, RDT_Area19_StageMissionClearCount, RDT_Area20_StageMissionClearCount,
     RDT_Area21_StageMissionClearCount, RDT_Area22_StageMissionClearCount, RDT_Area23_StageMissionClearCount,
     RDT_Area24_StageMissionClearCount, RDT_Area25_StageMissionClearCount, RDT_WeaponDrawLv, RDT_Defense_MaxClearStage,
     RDT_All_MNGKillCount, RDT_Defense_PlayCount, RDT_Defense_ClearCount)

ENUM(eQuestCategoryType, QCT_None, QCT_MainQuest, QCT_DailyQuest, QCT_Achievement, QCT_StageQuest, QCT_EventQuest_1,
     QCT_EventQuest_2, QCT_EventQuest_3, QCT_EventQuest_4, QCT_EventQuest_5, QCT_EventQuest_6, QCT_EventQuest_7,
     QCT_EventQuest_8, QCT_EventQuest_9, QCT_EventQuest_10, QCT_EventQuest_11, QCT_EventQuest_12, QCT_EventQuest_13,
     QCT_EventQuest_14, QCT_EventQuest_15, QCT_EventQuest_16, QCT_EventQuest_17, QCT_EventQuest_18, QCT_EventQuest_19,
     QCT_EventQuest_20, QCT_EventQuest_21, QCT_EventQuest_22, QCT_EventQuest_23, QCT_EventQuest_24, QCT_EventQuest_25,
     QCT_EventQuest_26, QCT_EventQuest_27, QCT_EventQuest_28, QCT_EventQuest_29, QCT_EventQuest_30, QCT_EventQuest_31,
     QCT_EventQuest_32, QCT_EventQuest_33, QCT_EventQuest_34, QCT_EventQuest_35, QCT_EventQuest_36, QCT_EventQuest_37,
     QCT_EventQuest_38, QCT_EventQuest_39, QCT_EventQuest_40, QCT_EventQuest_41, QCT_EventQuest_42, QCT_EventQuest_43,
     QCT_EventQuest_44, QCT_EventQuest_45, QCT_EventQuest_46, QCT_EventQuest_47, QCT_EventQuest_48, QCT_EventQuest_49,
     QCT_EventQuest_50, QCT_EventQuest_51, QCT_EventQuest_52, QCT_EventQuest_53, QCT_EventQuest_54, QCT_EventQuest_55,
     QCT_EventQuest_56, QCT_EventQuest_57, QCT_EventQuest_58, QCT_EventQuest_59, QCT_EventQuest_60, QCT_EventQuest_61,
     QCT_EventQuest_62, QCT_EventQuest_63, QCT_EventQuest_64, QCT_EventQuest_65, QCT_EventQuest_66, QCT_EventQuest_67,
     QCT_EventQuest_68, QCT_EventQuest_69, QCT_EventQuest_70, QCT_EventQuest_71, QCT_EventQuest_72, QCT_EventQuest_73,
     QCT_EventQuest_74, QCT_EventQuest_75, QCT_EventQuest_76, QCT_EventQuest_77, QCT_EventQuest_78, QCT_EventQuest_79,
     QCT_EventQuest_80, QCT_EventQuest_81, QCT_EventQuest_82, QCT_EventQuest_83, QCT_EventQuest_84, QCT_EventQuest_85,
     QCT_EventQuest_86, QCT_EventQuest_87, QCT_EventQuest_88, QCT_EventQuest_89, QCT_EventQuest_90, QCT_EventQuest_91,
     QCT_EventQuest_92, QCT_EventQuest_93, QCT_EventQuest_94, QCT_EventQuest_95, QCT_EventQuest_96, QCT_EventQuest_97,
     QCT_EventQuest_98, QCT_EventQuest_99, QCT_EventQuest_100, QCT_IAP, QCT_DefenseQuset, QCT_StepPackage_1 = 1000,
     QCT_StepPackage_2, QCT_Free_TrophyPass = 1100, QCT_Paid_TrophyPass)

ENUM(eUserActionType, UAT_None, UAT_StageClearCount, UAT_ZombieKillCount, UAT_KeepHp_StageClearCount,
     UAT_ShotLimit_StageClearCount, UAT_ReloadLimit_StageClearCount, UAT_MaxMultiKillCount, UAT_MaxComboKillCount,
     UAT_DestoryExplosivesCount, UAT_UseActiveSkill, UAT_SaveNPCCount, UAT_UseItem, UAT_PlayCount,
     UAT_StageType_ClearCount, UAT_PlayerLv, UAT_CharacterLv, UAT_CharacterLvUpCount, UAT_MaxClearStage,
     UAT_StageLoseCount, UAT_StageMissionClearCount, UAT_DrawCount, UAT_DailyLogin, UAT_GetItemCount,
     UAT_GetWeaponPieceCount, UAT_BuyGoodsCount, UAT_StageSweepCount, UAT_StageSweepSuccessCount,
     UAT_StageSweepFailCount, UAT_SlotmachinePlay, UAT_CharacterGrade, UAT_CharacterGradeupCount, UAT_WeaponGrade,
     UAT_WeaponGradeupCount, UAT_WeaponLv, UAT_WeaponLvupCount, UAT_GetWeaponCount, UAT_ViewAdsCount,
     UAT_QuestClearCount, UAT_BattleModeWinCount, UAT_BattleModeTier, UAT_BattleModeTrophy, UAT_BattleModeMaxTrophy,
     UAT_BattleModeWinStreakCount, UAT_IAPBuyCount)

ENUM(eKillType, KT_None, KT_HeadShot, KT_GrenadeKill, KT_Explosives)

/// Where in the lobby a shortcut leads.
ENUM(eNaviPositionType, NPT_None, NPT_Lobby, NPT_Scenario, NPT_PVP, NPT_WeaponList, NPT_WeaponDetail_AR,
     NPT_WeaponDetail_SG, NPT_WeaponDetail_MG, NPT_CharacterDetail, NPT_MainShop_Cash, NPT_MainShop_Supplies,
     NPT_MainShop_Material, NPT_Quest_Main, NPT_Quest_Daily, NPT_Quest_Achievement, NPT_DrawMenu_Weapon,
     NPT_DrawMenu_Character, NPT_DrawMenu_Daily, NPT_DrawMenu_Free, NPT_PackagePopup = 20, NPT_EventPopup,
     NPT_BattlePassPopup, NPT_Defense)

ENUM(eAttendanceType, ADT_None, ADT_7D, ADT_14D)

// ---- Online battles

ENUM(eBattleModeTierType, BMTT_None, BMTT_1, BMTT_2, BMTT_3, BMTT_4, BMTT_5, BMTT_6, BMTT_7, BMTT_8, BMTT_9, BMTT_10,
     BMTT_11, BMTT_12, BMTT_13, BMTT_14, BMTT_15, BMTT_16, BMTT_17, BMTT_18, BMTT_19, BMTT_20, BMTT_21, BMTT_22,
     BMTT_23, BMTT_24, BMTT_25, BMTT_26, BMTT_27, BMTT_28, BMTT_29, BMTT_30)

ENUM(ePvpLobbyType, PLT_None, PLT_1, PLT_2, PLT_3, PLT_4, PLT_5, PLT_6, PLT_7, PLT_8, PLT_9, PLT_10, PLT_11, PLT_12,
     PLT_13, PLT_14, PLT_15, PLT_16, PLT_17, PLT_18, PLT_19, PLT_20, PLT_21, PLT_22)

ENUM(eBotDifficultyType, BDT_None, BDT_Lv1, BDT_Lv2, BDT_Lv3, BDT_Lv4, BDT_Lv5, BDT_Lv6, BDT_Lv7, BDT_Lv8, BDT_Lv9,
     BDT_Lv10, BDT_Lv11)

ENUM(eMatchingServerType, MST_None, MST_Korea, MST_US, MST_Aisa, MST_Europe, MST_ETC = 4)

// ---- Device and store

/// The languages a device can report; the settings save this value.
ENUM(eLanguageType, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
     Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese,
     Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
     Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown)

ENUM(eSupportLanguageType, SLT_None, SLT_KR, SLT_US, SLT_JP, SLT_CN, SLT_TW, SLT_DE, SLT_PT, SLT_RU, SLT_ES, SLT_TH,
     SLT_ID, SLT_VN, SLT_IT, SLT_FR, SLT_TR)

ENUM(ePushMessageType, PMT_None, PMT_EnergyFull, PMT_SlotmachineCharge, PMT_24H)

ENUM(eMarketType, None, MainStore, AltStore, IOS)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
