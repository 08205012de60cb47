#include "kdtool/battle/loadout.h"

#include "data/enums/weapons.h"
#include "data/tables/scenario.h"
#include "data/tables/weapon.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"

namespace kdtool {
namespace {

using enum eWeaponGroupType;

/// Half of a new game's power is the survivor's; from there the weapons' part grows faster.
constexpr float FirstPower = 200;
constexpr float SurvivorGrowth = 0.58f;
/// Of the power that is left for a defense stage's weapons.
constexpr float TurretShare = 1 / 3.f;

/// One step up, with a grade where the level needs it. False at the top.
template <class Owned>
bool Improve(Owned& owned) {
    if (owned.IsMaxLevel() && owned.IsMaxGrade()) return false;
    ++(owned.IsMaxLevel() ? owned.Grade : owned.Level);
    owned.CalcStatus();
    return true;
}

/// The best that stays within `limit`, and whether it could have been made better still.
template <class Owned, class PowerOf>
std::pair<Owned, bool> RaisedTo(Owned owned, float limit, PowerOf powerOf) {
    owned.CalcStatus();
    for (Owned next = owned; Improve(next); owned = next) {
        if (std::invoke(powerOf, next) > limit) return {owned, true};
    }
    return {owned, false};
}

int EquipSurvivor(GameManager& hub, float limit) {
    const eCharacterType type = hub.GameData.PVECharType;
    cCharData& survivor = hub.GameData.CharDic.at(type);
    survivor.Level = survivor.Grade = 1;
    survivor = RaisedTo(survivor, limit, &cCharData::Power).first;
    hub.EquipChar_DEF(type);
    return survivor.Power;
}

/// The commonest weapon of the group that can be raised that far.
int EquipWeapon(GameManager& hub, eWeaponGroupType group, float limit) {
    const auto powerOf = IsMainGroup(group) ? &cWeaponData::PVEPower : &cWeaponData::DEFPower;
    cWeaponData chosen;
    for (const auto* row : WeaponTable().Weapon_Attribute.AllBy(&cWeapon_Attribute::WeaponGroupType, group)) {
        bool suffices;
        std::tie(chosen, suffices) = RaisedTo(cWeaponData(row->WeaponType), limit, powerOf);
        if (suffices) break;
    }
    hub.AddWeapon(chosen.WeaponType);
    hub.GameData.WeaponDic.at(chosen.WeaponType) = chosen;
    IsMainGroup(group) ? hub.EquipWeapon_PVE(group, chosen.WeaponType) : hub.EquipWeapon_DEF(group, chosen.WeaponType);
    return chosen.*powerOf;
}

}  // namespace

int Outfit(GameManager& hub, int stageIdx, float share) {
    const cScenario_Stage& stage = ScenarioTable().Scenario_Stage.Get(stageIdx);
    const float power = share * stage.RecommendPower;
    const int survivor = EquipSurvivor(hub, FirstPower / 2 * std::pow(power / FirstPower, SurvivorGrowth));
    const float rest = power - survivor;
    if (stageIdx > cGameData::DefenseStageBase) {
        const int turret = EquipWeapon(hub, WGT_AT, rest * TurretShare);
        return survivor + turret + EquipWeapon(hub, WGT_MNG, rest - turret);
    }
    return survivor +
           std::max(EquipWeapon(hub, stage.WeaponGroupSlot1, rest), EquipWeapon(hub, stage.WeaponGroupSlot2, rest));
}

}  // namespace kdtool
