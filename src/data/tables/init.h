#pragma once

#include "data/table.h"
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
    static auto References() { return std::tuple{Names<cCharacter_Attribute>(&cInit_Character::CharacterType)}; }
};

/// An item that a new game holds.
struct cInit_Item {
    eItemType ItemType{};
    int ItemAmount = 0;
    FIELDS(ItemType, ItemAmount)

    auto Key() const { return std::tie(ItemType); }
    static auto References() { return std::tuple{Names<cItem>(&cInit_Item::ItemType).OrNone()}; }
};

/// A weapon that a new game owns.
struct cInit_Weapon {
    eWeaponType WeaponType{};
    bool IsEquipSlot_PVE = false;
    bool IsEquipSlot_PVP = false;
    FIELDS(WeaponType, IsEquipSlot_PVE, IsEquipSlot_PVP)

    auto Key() const { return std::tie(WeaponType); }
    static auto References() { return std::tuple{Names<cWeapon_Attribute>(&cInit_Weapon::WeaponType)}; }
};

struct cInitTable {
    Table<cInit_Character> Init_Character;
    Table<cInit_Item> Init_Item;
    Table<cInit_Weapon> Init_Weapon;
    FIELDS(Init_Character, Init_Item, Init_Weapon)
};

/// The Init group of the game's tables, read from its sheets with the others on first use.
const cInitTable& InitTable();

}  // namespace nDataTables
