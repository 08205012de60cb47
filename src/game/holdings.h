#pragma once

#include <vector>

#include "data/enums/weapons.h"
#include "engine/core/reflect.h"

// What the player owns, and what he could do with it.

namespace nDataTables {

ENUM_DECLARATION(eCharacterType)

struct cCharacter_Attribute;
struct cScenario_Stage;
struct cWeapon_Attribute;
}  // namespace nDataTables
struct cCharData;
struct cWeaponData;

/// Null when it is not owned.
const cWeaponData* OwnedWeapon(eWeaponType type);
const cCharData* OwnedCharacter(eCharacterType type);

/// Enough pieces are held to make the weapon or the survivor.
bool HasPiecesToMake(const nDataTables::cWeapon_Attribute& attr);
bool HasPiecesToMake(const nDataTables::cCharacter_Attribute& attr);

bool CanMake(const nDataTables::cWeapon_Attribute& attr);
/// By its pieces alone; money is not looked at.
bool CanGradeUp(const nDataTables::cWeapon_Attribute& attr);

std::vector<const nDataTables::cWeapon_Attribute*> WeaponsOf(eWeaponGroupType group);

/// 0, 1 and 2 for rifles, shotguns and machine guns, whose texts and icons are numbered in that order.
inline int MainGroupIndex(eWeaponGroupType group) {
    return engine::ToInt(group) - engine::ToInt(eWeaponGroupType::WGT_AR);
}

/// The mini-gun's power and the turret's, added.
int DefenseWeaponPower(const nDataTables::cScenario_Stage& stage);
