/*
 * Turns kill points into weapon upgrades in online battles. An upgrade is paid for from the
 * spendable points, falls on a randomly drawn weapon group, and is then turned into attack rates
 * and saved to the room. The elements of MainGroups refer to the player's own fields, so writing
 * through a const element changes the player. The total level doubles as the index of the next
 * cost, so it must be recomputed after each level change.
 */
#include "battle/battle_hud.h"
#include "battle/player/player.h"
#include "data/tables/pvp.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"

namespace {

/// In percent. A group that is ahead of the lowest has worse odds.
float UpgradeChance(int lead) {
    constexpr float LowestGroupChance = 33;
    // The table is consulted only from a lead of 1; groups level with the lowest share the fixed
    // chance.
    return lead == 0 ? LowestGroupChance : PVPTable().WeaponUpgradeChance.GetOrLast(lead).UpgradeChance;
}

float LevelBonus(eWeaponGroupType group, int level) {
    // A group that has not been upgraded gets no bonus and needs no table row.
    if (level == 0) return 0;
    const cWeaponLevelAtkDamage& row = PVPTable().WeaponLevelAtkDamage.GetOrLast(level);
    if (group == eWeaponGroupType::WGT_AR) return row.AssaultRifleAtkPer;
    return group == eWeaponGroupType::WGT_SG ? row.ShotGunAtkPer : row.MachineGunAtkPer;
}

}  // namespace

int PLAYER_Script::PVP_Weapon_Upgrade_Count() {
    return static_cast<int>(PVPTable().WeaponUpgradeValue.size());
}

void PLAYER_Script::PVP_Weapon_Upgrade_Start() {
    const auto& costs = PVPTable().WeaponUpgradeValue;
    // Guards the index below: with 10 rows the total levels 0 to 9 have a cost, and at 10 all
    // upgrades are bought.
    if (PVP_Weapon_Upgrade_Total_Level >= std::ssize(costs)) return;
    const auto cost = static_cast<float>(costs[PVP_Weapon_Upgrade_Total_Level].KillPointValue);
    if (PVP_Kill_Point_Use < cost) return;

    PVP_Kill_Point_Use -= cost;
    const MainGroup raised = DrawUpgrade();
    // Raises the player's own level field, not a copy.
    ++raised.Level;
    // Updates the total that picks the next cost; left out, the next upgrade would cost the same
    // again.
    ApplyWeaponLevels();
    PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE::WEAPON_UPGRADE_COUNT);
    PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE::KILL_POINT);

    // The own player's roulette announces the result itself, once it has stopped.
    if (IsOwn()) {
        GamePlay_UI_Script->PVP_Slot_Effect_Start(raised.Type);
    } else {
        Announce(PVP_ACTION_TEXT::UPGRADE, engine::ToInt(raised.Type));
    }
    SoundManager::i().Sound_Play_UI_SE("PVP_Roulette");
}

/// The machine gun takes whatever odds the other two leave.
PLAYER_Script::MainGroup PLAYER_Script::DrawUpgrade() {
    const auto groups = MainGroups();
    const int lowest = std::min({PVP_Weapon_Level_AR, PVP_Weapon_Level_SG, PVP_Weapon_Level_MG});
    float roll = engine::Random().Range(0.f, 100.f);
    // Walks the groups, taking each chance off the roll until it reaches 0. With equal levels, a
    // roll of 50 becomes 17 after the first group and -16 after the second, so the second wins. A
    // roll of 80 passes 47 and 14, and ends at the third.
    for (const MainGroup& group : groups) {
        roll -= UpgradeChance(group.Level - lowest);
        if (roll <= 0) return group;
    }
    // Reached when the chances add up to less than the roll, such as 99.5 with three times 33.
    return groups.back();
}

void PLAYER_Script::ApplyWeaponLevels() {
    for (const MainGroup& group : MainGroups()) group.LevelAtkRate = LevelBonus(group.Type, group.Level);
    PVP_Weapon_Upgrade_Total_Level = PVP_Weapon_Level_AR + PVP_Weapon_Level_SG + PVP_Weapon_Level_MG;
}

/// Lays all points ever gained over the costs of the upgrades, whatever has been spent.
void PLAYER_Script::PVP_Kill_Point_Gauge_Init() {
    float left = PVP_Kill_Point_Acc;
    int index = 0;
    for (const cWeaponUpgradeValue& row : PVPTable().WeaponUpgradeValue) {
        const auto cost = static_cast<float>(row.KillPointValue);
        // With costs 100 and 200, 150 points fill the first row and leave 50 on index 1. Exactly
        // 100 stays on index 0 as a full gauge.
        if (left <= cost) {
            PVP_Kill_Point_Gauge_Index = index;
            PVP_Kill_Point_Gauge_Value = left;
            return;
        }
        left -= cost;
        ++index;
    }
}
