#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eWeaponType)

struct cCharacter_Attribute;
struct cItem;
struct cWeapon_Attribute;

/// A character that a new game owns.
struct cInit_Character {
    eCharacterType CharacterType{};
    bool IsEquipSlot_PVE = false;
    bool IsEquipSlot_PVP = false;
    bool IsEquipSlot_DEFENSE = false;
    FIELDS(CharacterType, IsEquipSlot_PVE, IsEquipSlot_PVP, IsEquipSlot_DEFENSE)

    auto Key() const { return std::tie(CharacterType); }
    static auto References();
};

/// An item that a new game holds.
struct cInit_Item {
    eItemType ItemType{};
    int ItemAmount = 0;
    FIELDS(ItemType, ItemAmount)

    auto Key() const { return std::tie(ItemType); }
    static auto References();
};

/// A weapon that a new game owns.
struct cInit_Weapon {
    eWeaponType WeaponType{};
    bool IsEquipSlot_PVE = false;
    bool IsEquipSlot_PVP = false;
    FIELDS(WeaponType, IsEquipSlot_PVE, IsEquipSlot_PVP)

    auto Key() const { return std::tie(WeaponType); }
    static auto References();
};

}  // namespace nDataTables
