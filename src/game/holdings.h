#pragma once

#include <vector>

#include "data/data_tables.h"
#include "game/game_manager.h"

// What the player owns, and what he could do with it.

/// Null when it is not owned.
inline const cWeaponData* OwnedWeapon(eWeaponType type) {
    return GameManager::instance().GameData.WeaponDic.Find(type);
}
inline const cCharData* OwnedCharacter(eCharacterType type) {
    return GameManager::instance().GameData.CharDic.Find(type);
}

/// `attr` is the row of a weapon or a survivor.
bool HasPiecesToMake(const auto& attr) {
    return GameManager::instance().CheckItem(attr.PieceItemType, attr.NeedPieceItemTypeValue);
}

inline bool CanMake(const cWeapon_Attribute& attr) {
    return !OwnedWeapon(attr.WeaponType) && HasPiecesToMake(attr);
}

/// By its pieces alone; money is not looked at.
inline bool CanGradeUp(const cWeapon_Attribute& attr) {
    const cWeaponData* weapon = OwnedWeapon(attr.WeaponType);
    return weapon && !weapon->IsMaxGrade() &&
           GameManager::instance().CheckItem(attr.PieceItemType, weapon->GradeUpItemValue);
}

inline std::vector<const cWeapon_Attribute*> WeaponsOf(eWeaponGroupType group) {
    return Tables().WeaponTable.Weapon_Attribute.AllBy(&cWeapon_Attribute::WeaponGroupType, group);
}

/// 0, 1 and 2 for rifles, shotguns and machine guns, whose texts and icons are numbered in that order.
inline int MainGroupIndex(eWeaponGroupType group) {
    return engine::ToInt(group) - engine::ToInt(eWeaponGroupType::WGT_AR);
}

/// The mini-gun's power and the turret's, added.
inline int DefenseWeaponPower(const cScenario_Stage& stage) {
    int power = 0;
    for (const eWeaponGroupType group : {stage.WeaponGroupSlot1, stage.WeaponGroupSlot2}) {
        if (const cWeaponData* weapon = GameManager::instance().GameData.GetDEFWeapon(group)) power += weapon->DEFPower;
    }
    return power;
}
