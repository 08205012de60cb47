/*
 * Fits a loaded game to the tables at hand: numbers are clamped to what the rows allow, entries
 * without a row are dropped, replaced or left alone, and gaps get starting values.
 * cGameData::Repair runs the helpers one after another on the same game, each changing it in
 * place, and returns whether its encrypted text differs from the one taken beforehand. Several
 * limits come from a table's last row, so those tables must not be empty and must end with their
 * highest value.
 */
#include <algorithm>
#include <set>

#include "data/enums/characters.h"
#include "data/enums/quests.h"
#include "data/enums/weapons.h"
#include "data/tables/attendance.h"
#include "data/tables/character.h"
#include "data/tables/init.h"
#include "data/tables/player.h"
#include "data/tables/pvp.h"
#include "data/tables/quest.h"
#include "data/tables/scenario.h"
#include "data/tables/shop.h"
#include "data/tables/weapon.h"
#include "game/save/encryption_tools.h"
#include "game/save/game_data.h"

// A saved game may come from a version with other tables. Each function here brings one part of it back to the
// nearest thing that these tables hold.

using enum eRecordDataType;

namespace {

void RepairProfile(cGameData& game) {
    cPlayerData& player = game.PlayerData;
    // With a last row of level 100, a saved 120 becomes 100 and a saved 0 becomes 1.
    player.Level = std::clamp(player.Level, 1, PlayerTable().Player_Lv.back().PlayerLV);
    player.Exp = std::max(player.Exp, 0);

    const auto& tiers = PVPTable().TierDatas;
    game.PVPTrophy = std::clamp(game.PVPTrophy, 0, tiers.back().MaxTrophy);
    // A tier that the table knows stays, even if the trophies suggest another. The lookup uses the
    // trophies as clamped above, so the clamp has to come first.
    if (!tiers.Find(game.PVPTierType)) game.PVPTierType = tiers.GetInRangeOrLast(game.PVPTrophy).BattleModeTierType;
    if (!IsMainGroup(game.PVPMainWeaponGroupType)) game.PVPMainWeaponGroupType = eWeaponGroupType::WGT_AR;
    game.PVPMatchData.EnermyTrophy = std::max(game.PVPMatchData.EnermyTrophy, 0);
}

/// A level above the grade's limit is left to CalcStatus.
void RepairCharacters(cGameData& game) {
    const cCharacterTable& tables = CharacterTable();
    decltype(game.CharDic) known;
    for (const auto& [type, saved] : game.CharDic) {
        const cCharacter_Attribute* row = tables.Character_Attribute.Find(type);
        if (!row) continue;
        // The map key decides the type, whatever the record itself says. Characters without a row
        // never reach `known` and are thereby dropped.
        cCharData& character = known[type] = saved;
        character.CharType = type;
        character.Grade = std::clamp(saved.Grade, 1, tables.GetMaxGrade(row->CharacterRarityType));
        character.Level = std::max(saved.Level, 1);
        character.Exp = std::max(saved.Exp, 0);
    }
    // At least one character must remain, since equipOwned falls back on the first entry of
    // `known`.
    if (known.empty()) {
        const eCharacterType first = InitTable().Init_Character.front().CharacterType;
        known[first] = cCharData(first);
    }
    // Copied rather than moved, because equipOwned still searches `known` below.
    game.CharDic = known;

    const auto equipOwned = [&](eCharacterType& equipped) {
        if (!known.contains(equipped)) equipped = known.begin()->first;
    };
    equipOwned(game.PVECharType);
    equipOwned(game.PVPCharType);
    // A game from before the defense mode has no character for it yet; the hub gives it one.
    if (game.DEFCharType != eCharacterType::CT_None) equipOwned(game.DEFCharType);
}

/// A weapon that the tables lack stays owned, as an unusable one.
void RepairWeapons(cGameData& game) {
    const cWeaponTable& tables = WeaponTable();
    for (auto& [type, weapon] : game.WeaponDic) {
        weapon.WeaponType = type;
        const cWeapon_Attribute* row = tables.Weapon_Attribute.Find(type);
        if (!row) continue;
        // Weapons outside the main groups have no grades to climb, so their grade is always 1.
        const int topGrade = IsMainGroup(row->WeaponGroupType) ? tables.GetMaxGrade(row->WeaponRarityType) : 1;
        weapon.Grade = std::clamp(weapon.Grade, 1, topGrade);
        weapon.Level = std::max(weapon.Level, 1);
    }
}

/// Leaves exactly the slots of `slots`. A weapon that the tables lack is left to Migration.
void RepairLoadout(cGameData& game, Loadout& loadout, Loadout slots) {
    for (auto& [group, weapon] : slots) {
        weapon = loadout[group];
        const cWeapon_Attribute* row = WeaponTable().Weapon_Attribute.Find(weapon);
        if (!row) continue;
        // The group is tested before ownership, so that a weapon in the wrong slot is taken out
        // and not granted as well.
        if (row->WeaponGroupType != group) {
            weapon = eWeaponType::WT_None;
        } else if (!game.WeaponDic.contains(weapon)) {
            // An equipped weapon that is not owned is added at grade 1 and level 1 rather than
            // taken out of its slot.
            game.WeaponDic[weapon] = cWeaponData(weapon);
        }
    }
    loadout = slots;
}

void RepairStages(cGameData& game) {
    int lastScenario = 0;
    int lastDefense = cGameData::DefenseStageBase;
    for (const cScenario_Stage& stage : ScenarioTable().Scenario_Stage) {
        int& last = stage.StageIDX < cGameData::DefenseStageBase ? lastScenario : lastDefense;
        last = std::max(last, stage.StageIDX);
    }
    for (const auto& [counter, last] :
         {std::pair(RDT_Scenario_MaxClearStage, lastScenario), std::pair(RDT_Defense_MaxClearStage, lastDefense)}) {
        const int cleared = game.GetRecordData(counter);
        // With 200 as the last stage, 250 becomes 200 and -3 becomes 0.
        if (cleared < 0 || cleared > last) game.SetRecordData(counter, std::clamp(cleared, 0, last));
    }
    // Slots that this adds are false, so their rewards count as not received; slots beyond the
    // third are cut off.
    for (cAreaRewardRecord& area : game.AreaRewardRecord) area.Receive.resize(cAreaRewardRecord::SlotCount);

    // A cleared stage counts once, and only if the tables have it, in its own mode.
    for (auto [list, isDefense] : {std::pair(&game.ClearStageList, false), std::pair(&game.ClearDefenseList, true)}) {
        // Captured by reference, so that copies of the predicate share one set. The first of
        // several equal ids stays: 3, 5, 3 becomes 3, 5.
        std::set<int> seen;
        std::erase_if(*list, [&, isDefense = isDefense](int id) {
            const bool isKnown =
                (id > cGameData::DefenseStageBase) == isDefense && ScenarioTable().Scenario_Stage.Find(id) != nullptr;
            return !isKnown || !seen.insert(id).second;
        });
    }
}

void RepairQuests(cGameData& game) {
    const cQuestTable& tables = QuestTable();
    // The index may stand one past the last chapter: if that is 12, 13 stays and 20 becomes 13.
    const int pastLastChapter = tables.MainQuest_Chapter.back().ChapterIDX + 1;
    game.MainQuestChapterIdx = std::clamp(game.MainQuestChapterIdx, 1, pastLastChapter);

    for (auto& [group, record] : game.AchievementRecord) {
        const auto steps = tables.Achievement_Attribute.All(group);
        if (steps.empty()) continue;
        // Must precede the clamp, which hides that the step lay beyond the last. With 5 steps, a
        // saved step 6 becomes step 5 with its reward received, so IsAvailable does not offer it
        // again.
        if (record.Step > steps.back()->AchievementStep) record.isReceived = true;
        record.Step = std::clamp(record.Step, 1, steps.back()->AchievementStep);
    }
}

void RepairAttendance(cGameData& game) {
    const cAttendanceTable& tables = AttendanceTable();
    std::erase_if(game.AttendanceRecord, [&](const cAttendanceRecord& record) {
        return !tables.AttendanceType_Attribute.Find(record.AttType);
    });
    for (cAttendanceRecord& record : game.AttendanceRecord) {
        // Added days need a MaxCount of 1: with 0 for both Count and MaxCount, isClear would hold
        // at once.
        record.AttList.resize(tables.AttendanceType_Reward.All(record.AttType).size(), {.MaxCount = 1});
    }
}

void RepairPurchases(cGameData& game) {
    if (!ShopTable().Shop_Goods.Find(game.RestoreIdx)) game.RestoreIdx = cGameData::NoRestore;
    for (const auto& [item, amount] : game.GetInventory()) {
        // The amount is negative, so subtracting it raises the stock: -5 less -5 is 0.
        if (amount < 0) game.SubItem(item, amount);
    }
}

}  // namespace

bool cGameData::Repair() {
    // Comparing the two texts spares each helper from reporting its changes, but relies on equal
    // games encrypting to equal text.
    const std::string before = EncryptionTools::Encrypt(*this);
    // A new game's loadouts tell which weapon groups each mode has; each RepairLoadout call fills
    // in its own copy.
    const cGameData fresh;
    RepairProfile(*this);
    RepairCharacters(*this);
    RepairWeapons(*this);
    RepairLoadout(*this, PVEWeapon, fresh.PVEWeapon);
    RepairLoadout(*this, PVPWeapon, fresh.PVPWeapon);
    RepairLoadout(*this, DEFWeapon, fresh.DEFWeapon);
    RepairStages(*this);
    RepairQuests(*this);
    RepairAttendance(*this);
    RepairPurchases(*this);
    return EncryptionTools::Encrypt(*this) != before;
}
