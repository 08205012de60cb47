#pragma once

#include "data/enums/quests.h"
#include "data/enums/weapons.h"
#include "data/tables/weapon_rows.h"
#include "game/save/records.h"

/// Counters come in runs that follow another enumeration: one a character, weapon, group or rarity. This is the
/// counter of `member` in the run that starts at `first`.
template <class Enumeration>
constexpr eRecordDataType CounterOf(eRecordDataType first, Enumeration member) {
    return static_cast<eRecordDataType>(engine::ToInt(first) + static_cast<int>(member) - 1);
}

/// The stars earned in a scenario area. The first five areas had their counters before the others existed.
constexpr eRecordDataType AreaMissionCounter(int area) {
    constexpr int OriginalAreas = 5;
    return area <= OriginalAreas ? CounterOf(eRecordDataType::RDT_Area1_StageMissionClearCount, area)
                                 : CounterOf(eRecordDataType::RDT_Area6_StageMissionClearCount, area - OriginalAreas);
}

/// The counters that rise together when a weapon is obtained, levelled up or graded up.
struct WeaponCounters {
    eRecordDataType All;
    eRecordDataType FirstGroup;  ///< Only the main groups have one.
    eRecordDataType FirstRarity;
};

inline constexpr WeaponCounters WeaponsObtained{eRecordDataType::RDT_GetWeaponCount,
                                                eRecordDataType::RDT_AR_GetWeaponCount,
                                                eRecordDataType::RDT_RarityD_GetWeaponCount};
inline constexpr WeaponCounters WeaponLevelUps{eRecordDataType::RDT_AllWeapon_LvupCount,
                                               eRecordDataType::RDT_AR_LvupCount,
                                               eRecordDataType::RDT_RarityD_LvupCount};
inline constexpr WeaponCounters WeaponGradeUps{eRecordDataType::RDT_AllWeapon_GradeupCount,
                                               eRecordDataType::RDT_AR_GradeupCount,
                                               eRecordDataType::RDT_RarityD_GradeupCount};

// A Register is the saved game itself, or GameManager with its rules on top.

/// Counts one event of that kind, and notes the weapon's level and grade.
template <class Register>
void CountWeapon(Register& counters, const WeaponCounters& kind, const cWeaponData& weapon) {
    const cWeapon_Attribute& row = *weapon.Attribute;
    counters.AddRecordData(kind.All, 1);
    counters.AddRecordData(CounterOf(kind.FirstRarity, row.WeaponRarityType), 1);
    if (!IsMainGroup(row.WeaponGroupType)) return;
    counters.AddRecordData(CounterOf(kind.FirstGroup, row.WeaponGroupType), 1);
    counters.SetRecordData(CounterOf(eRecordDataType::RDT_AR1_Lv, weapon.WeaponType), weapon.Level);
    counters.SetRecordData(CounterOf(eRecordDataType::RDT_AR1_Grade, weapon.WeaponType), weapon.Grade);
}

/// Notes the character's level and grade.
template <class Register>
void CountCharacter(Register& counters, const cCharData& character, int levelsGained) {
    counters.SetRecordData(CounterOf(eRecordDataType::RDT_Character1_Lv, character.CharType), character.Level);
    counters.SetRecordData(CounterOf(eRecordDataType::RDT_Character1_Grade, character.CharType), character.Grade);
    counters.AddRecordData(eRecordDataType::RDT_Character_TotalLv, levelsGained);
}
