/*
 * Derives the figures of the player, the characters and the weapons from their level and grade,
 * and lets them grow. The growth methods move the level, grade or experience and leave the rest to
 * CalcStatus, which looks up the table rows and brings out-of-range values back within limits.
 * CalcStatus must therefore have run once before any growth, because the limits and the Attribute
 * pointer come from it. Rewards for the player's level-ups are merged into one list and handed to
 * a callback.
 */
#include "game/save/records.h"

#include <algorithm>

#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/weapons.h"
#include "data/reward_data.h"
#include "data/tables/character.h"
#include "data/tables/player.h"
#include "data/tables/reward.h"
#include "data/tables/weapon.h"
#include "game/save/saturating.h"

namespace {

/// Experience stays below what the next level takes, and is 0 where there is no next level.
int LimitExp(int exp, int needExp) {
    // With 100 needed, 250 becomes 99 and 40 stays 40.
    return needExp <= 0 ? 0 : std::min(exp, needExp - 1);
}

}  // namespace

// Keeps one entry per item type: 5 and then 3 of the same item give a single entry of 8. Only
// Amount changes in an entry that is already there.
void MergeReward(RewardList& list, const cRewardData& reward) {
    const auto entry = std::ranges::find(list, reward.ItemType, &cRewardData::ItemType);
    if (entry == list.end()) {
        list.push_back(reward);
    } else {
        entry->Amount = SaturatingAdd(entry->Amount, reward.Amount);
    }
}

void MergeRewards(RewardList& list, const RewardList& rewards) {
    for (const cRewardData& reward : rewards) MergeReward(list, reward);
}

// ---- Player

void cPlayerData::CalcStatus() {
    const cPlayer_Lv& row = PlayerTable().Player_Lv.Get(Level);
    MaxEnergy = row.MaxEnergy;
    NeedExp = row.NeedEXP;
    Exp = LimitExp(Exp, NeedExp);
}

void cPlayerData::AddExp(int addExp, const LevelUpCallback& callback) {
    // Taken before CalcStatus overwrites MaxEnergy, so that the callback can compare the old cap
    // with the new one.
    const int previousMaxEnergy = MaxEnergy;
    const int previousLevel = Level;
    RewardList rewards;
    if (!IsMaxLevel()) Exp = SaturatingAdd(Exp, addExp);
    // One pass per level, so a large gain can bring several. With 90 held, 200 added and levels
    // taking 100 and then 150, 290 drops to 190 and then to 40, two levels up.
    while (!IsMaxLevel() && Exp >= NeedExp) {
        Exp -= NeedExp;
        // Level rises first, so the reward and the next requirement both come from the row of the
        // level just reached.
        const cPlayer_Lv& reached = PlayerTable().Player_Lv.Get(++Level);
        MergeRewards(rewards, RewardTable().GetRewardList(reached.RewardIDX));
        NeedExp = reached.NeedEXP;
    }
    CalcStatus();
    // Called even when no level was gained, with a difference of 0 and an empty list.
    if (callback) callback(Level - previousLevel, previousMaxEnergy, rewards);
}

// ---- Characters

void cCharData::CalcStatus() {
    const cCharacterTable& tables = CharacterTable();
    Attribute = &tables.Character_Attribute.Get(CharType);
    const eCharacterRarityType rarity = Attribute->CharacterRarityType;
    MaxGrade = tables.GetMaxGrade(rarity);

    const cCharacter_Grade& grade = tables.Character_Grade.Get(rarity, Grade);
    GradeUpItemValue = grade.NeedPieceItemValue;
    GradeUpMoneyValue = grade.NeedMoneyValue;
    MaxLevel = grade.LimitLv;
    // The grade sets the level limit, so the level is settled here, before the rows that depend on
    // it are looked up.
    if (IsMaxLevel()) {
        Level = MaxLevel;
        Exp = 0;
    }
    NeedExp = tables.Character_Lv.Get(rarity, Level).NeedExp;
    Exp = LimitExp(Exp, NeedExp);

    const cCharacter_Stats& stats = tables.Character_Stats.Get(CharType, Level);
    // Level and grade each give a share: 500 from the level and 40 from the grade make 540.
    MaxHP = stats.Hp + grade.Hp;
    Power = stats.Power + grade.Power;
}

void cCharData::GradeUp() {
    if (!IsMaxGrade()) ChangeGrade(Grade + 1);
}

void cCharData::ChangeGrade(int grade) {
    // A grade without a row for this rarity leaves the character as it was.
    if (!CharacterTable().Character_Grade.Find(Attribute->CharacterRarityType, grade)) return;
    Grade = grade;
    // The new grade has its own level limit, costs and share of the stats, all of which are read
    // again here.
    CalcStatus();
}

void cCharData::AddExp(int addExp, const std::function<void(int)>& callback) {
    const int previousLevel = Level;
    // Evaluated anew on each pass. The test of NeedExp also ends the loop: with 0 needed, the
    // subtraction would take nothing away and the loop would never stop.
    const auto canGrow = [this] { return !IsMaxLevel() && NeedExp > 0; };
    if (canGrow()) Exp = SaturatingAdd(Exp, addExp);
    while (canGrow() && Exp >= NeedExp) {
        Exp -= NeedExp;
        NeedExp = CharacterTable().Character_Lv.Get(Attribute->CharacterRarityType, ++Level).NeedExp;
    }
    // At the grade's level limit this clears what is left over, so surplus experience is not kept
    // for a later grade.
    CalcStatus();
    if (callback) callback(Level - previousLevel);
}

// ---- Weapons

void cWeaponData::CalcStatus() {
    // Find rather than Get, since a save may hold a weapon the tables have dropped. Such a weapon
    // is marked unusable, and its other derived fields keep their earlier values.
    Attribute = WeaponTable().Weapon_Attribute.Find(WeaponType);
    isUsable = Attribute != nullptr;
    if (!isUsable) return;
    if (IsMainGroup(Attribute->WeaponGroupType)) {
        CalcMainStatus();
    } else {
        CalcDefenseStatus();
    }
}

void cWeaponData::CalcMainStatus() {
    const cWeaponTable& tables = WeaponTable();
    const eWeaponRarityType rarity = Attribute->WeaponRarityType;

    const cWeapon_Grade& grade = tables.Weapon_Grade.Get(rarity, Grade);
    GradeUpItemValue = grade.PieceItemTypeValue;
    GradeUpMoneyValue = grade.MoneyValue;
    MaxLevel = grade.LimitLv;
    MaxGrade = tables.GetMaxGrade(rarity);
    // Must come before the look-ups by Level below.
    Level = std::min(Level, MaxLevel);

    const cWeapon_Lv& level = tables.Weapon_Lv.Get(rarity, Level);
    LevelUpItem = tables.Weapon_Group.Get(Attribute->WeaponGroupType).LvupItemType;
    LevelUpItemValue = level.LvupItemTypeValue;
    LevelUpMoneyValue = level.MoneyValue;

    const auto& gradeStats = tables.Weapon_Stats_Grade.Get(WeaponType, Grade);
    const auto& levelStats = tables.Weapon_Stats_Lv.Get(WeaponType, Level);
    PVEPower = gradeStats.Power_PVE + levelStats.Power_PVE;
    PVPPower = gradeStats.Power_PVP + levelStats.Power_PVP;
}

// Grade plays no part for these weapons: the level limit is a constant, and the fields for grade
// costs are left alone.
void cWeaponData::CalcDefenseStatus() {
    const cWeaponTable& tables = WeaponTable();
    MaxLevel = DefenseMaxLevel;
    Level = std::min(Level, MaxLevel);

    const cWeapon_Lv& level = tables.Weapon_Lv.Get(Attribute->WeaponRarityType, Level);
    const bool isTurret = Attribute->WeaponGroupType == eWeaponGroupType::WGT_AT;
    // The two defense groups share one level row but have a price column each.
    LevelUpMoneyValue = isTurret ? level.MoneyValue_AT : level.MoneyValue_MNG;
    DEFPower = tables.Weapon_Stats_Lv.Get(WeaponType, Level).Power_PVE;
}

// Takes no payment; the cost fields only state the price, and charging it is up to the caller. At
// the limit only the figures are derived again.
void cWeaponData::LevelUp() {
    if (!IsMaxLevel()) ++Level;
    CalcStatus();
}

void cWeaponData::GradeUp() {
    // Level stays the same, while its limit now comes from the row of the new grade.
    if (!IsMaxGrade()) ++Grade;
    CalcStatus();
}
