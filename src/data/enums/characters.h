#pragma once

// Characters and their skills. Sheets and saved games spell members by name, so no member is ever renamed, not even a
// misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eCharacterRarityType)
ENUM_DECLARATION(eCharacterSkillType)
ENUM_DECLARATION(eUseSkillType)
ENUM_DECLARATION(eEffectType)
ENUM_DECLARATION(eActiveSkillType)
ENUM_DECLARATION(eDotType)

// clang-format off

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

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
