/*
 * Answers what the player owns, could make or could upgrade, from the running game's saved data
 * and the piece costs in the tables.
 */
#include "game/holdings.h"

#include "data/tables/character_rows.h"
#include "data/tables/scenario_rows.h"
#include "data/tables/weapon.h"
#include "game/economy.h"
#include "game/save/saving.h"

namespace {

bool HasPieces(eItemType piece, int need) {
    return Economy().CheckItem(piece, need);
}

}  // namespace

const cWeaponData* OwnedWeapon(eWeaponType type) {
    return Saving().GameData.WeaponDic.Find(type);
}

const cCharData* OwnedCharacter(eCharacterType type) {
    return Saving().GameData.CharDic.Find(type);
}

bool HasPiecesToMake(const cWeapon_Attribute& attr) {
    return HasPieces(attr.PieceItemType, attr.NeedPieceItemTypeValue);
}

bool HasPiecesToMake(const cCharacter_Attribute& attr) {
    return HasPieces(attr.PieceItemType, attr.NeedPieceItemTypeValue);
}

bool CanMake(const cWeapon_Attribute& attr) {
    // A weapon already owned is refused however many pieces are held; CanGradeUp is the test for
    // those.
    return !OwnedWeapon(attr.WeaponType) && HasPiecesToMake(attr);
}

bool CanGradeUp(const cWeapon_Attribute& attr) {
    const cWeaponData* weapon = OwnedWeapon(attr.WeaponType);
    // The null test comes first, so an unowned weapon gives false. The cost is the owned weapon's
    // own GradeUpItemValue, not the table's cost of making it.
    return weapon && !weapon->IsMaxGrade() && HasPieces(attr.PieceItemType, weapon->GradeUpItemValue);
}

std::vector<const cWeapon_Attribute*> WeaponsOf(eWeaponGroupType group) {
    return WeaponTable().Weapon_Attribute.AllBy(&cWeapon_Attribute::WeaponGroupType, group);
}

int DefenseWeaponPower(const cScenario_Stage& stage) {
    int power = 0;
    for (const eWeaponGroupType group : {stage.WeaponGroupSlot1, stage.WeaponGroupSlot2}) {
        // A slot without a weapon adds nothing: powers of 120 and none give 120.
        if (const cWeaponData* weapon = Saving().GameData.GetDEFWeapon(group)) power += weapon->DEFPower;
    }
    return power;
}
