#pragma once

// Quests and what they count: the saved game's records, the player's actions and the attendance books. Sheets and saved
// games spell members by name, so no member is ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eRecordDataType)
ENUM_DECLARATION(eQuestCategoryType)
ENUM_DECLARATION(eUserActionType)
ENUM_DECLARATION(eKillType)
ENUM_DECLARATION(eAttendanceType)

// clang-format off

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

ENUM(eAttendanceType, ADT_None, ADT_7D, ADT_14D)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
