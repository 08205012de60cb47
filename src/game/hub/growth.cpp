/*
 * Handles the growth of the player, the characters and the weapons, and which of them are
 * equipped. The methods change the entry in the saved game first and then update the counters and
 * reports, which read the new level or grade from it. Adding something already owned changes
 * nothing, while the level and grade methods need an entry that exists. The collection buff is
 * computed from the owned weapons on each call, so it has no stored value to keep up to date.
 */
#include "game/growth.h"
#include "data/game_const.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/reports.h"
#include "game/save/counters.h"
#include "game/save/game_data.h"

using enum eWeaponRarityType;

namespace {

/// "D" to "SS".
std::string_view RarityLetters(const cWeaponData& weapon) {
    // Cuts the prefix, so "WRT_SS" gives "SS". WRT_None would give "None", which is why the
    // general reports ask HasRarity first.
    return engine::EnumName(weapon.Attribute->WeaponRarityType).substr(std::string_view("WRT_").size());
}

bool HasRarity(const cWeaponData& weapon) {
    return weapon.Attribute->WeaponRarityType != WRT_None;
}

void ReportNewWeapon(const cWeaponData& weapon) {
    const eWeaponRarityType rarity = weapon.Attribute->WeaponRarityType;
    switch (weapon.Attribute->WeaponGroupType) {
        case eWeaponGroupType::WGT_MNG:
            if (rarity == WRT_C || rarity == WRT_A || rarity == WRT_SS) {
                Report("KD_MiniGun_{0}_Rarity_Get", RarityLetters(weapon));
            }
            break;
        case eWeaponGroupType::WGT_AT:
            if (rarity == WRT_A) Report("KD_AITurret_A_Rarity_Get");
            if (rarity == WRT_S) Report("KD_AITurret_SS_Rarity_Get");
            break;
        default:
            if (HasRarity(weapon)) Report("KD_Weapon_{0}_Rarity_Get", RarityLetters(weapon));
    }
}

float CollectionBuffPerLevel(eWeaponRarityType rarity) {
    switch (rarity) {
        case WRT_D: return GameConst::RARITY_D_ATKBUFF_PER;
        case WRT_C: return GameConst::RARITY_C_ATKBUFF_PER;
        case WRT_B: return GameConst::RARITY_B_ATKBUFF_PER;
        case WRT_A: return GameConst::RARITY_A_ATKBUFF_PER;
        case WRT_S: return GameConst::RARITY_S_ATKBUFF_PER;
        case WRT_SS: return GameConst::RARITY_SS_ATKBUFF_PER;
        // A weapon without a rarity adds nothing to the collection buff.
        default: return 0;
    }
}

}  // namespace

void GameGrowth::AddPlayerExp(int exp, const LevelUpCallback& callback) {
    Hub.SaveGameData();
    // The lambda captures by reference, so it relies on AddExp calling it before returning.
    Hub.GameData.PlayerData.AddExp(exp, [&](int levelsGained, int previousMaxEnergy, const RewardList& rewards) {
        if (levelsGained > 0) {
            Hub.ReportPart->UAT_PlayerLv();
            Hub.AddItems(rewards);
            const int level = Hub.GameData.PlayerData.Level;
            // Only the level finally reached is looked at: a jump from 4 to 7 can report 007, but
            // not 005 or 006.
            if (IsReportedLevel(level)) Report("KD_Player_Level_Up_{0:000}", level);
        }
        // Passed on even when no level was gained, so the caller must check levelsGained itself.
        if (callback) callback(levelsGained, previousMaxEnergy, rewards);
    });
}

// ---- Characters

void GameGrowth::AddChar(eCharacterType type) {
    // A second copy must not overwrite the level and grade already earned.
    if (Hub.GameData.CharDic.contains(type)) return;
    cCharData character(type);
    // The status is computed before the character is stored, because the dictionary receives a
    // copy.
    character.CalcStatus();
    Hub.GameData.CharDic[type] = character;
    // A new character's starting level counts as levels gained, so one that starts at level 1 adds
    // 1.
    CountCharacter(Hub, character, character.Level);
    Hub.ReportPart->UAT_CharacterLv();
    Hub.ReportPart->UAT_CharacterGrade();
}

void GameGrowth::AddCharExp(eCharacterType type, int exp, const std::function<void(int)>& callback) {
    cCharData& character = Hub.GameData.CharDic.at(type);
    character.AddExp(exp, [&](int levelsGained) {
        // Only the levels gained by this call are passed, as the earlier ones were counted when
        // they were reached.
        CountCharacter(Hub, character, levelsGained);
        Hub.ReportPart->UAT_CharacterLv();
        Hub.ReportPart->UAT_CharacterLvUpCount(type, levelsGained);
        if (callback) callback(levelsGained);
    });
    if (IsReportedLevel(character.Level)) Report("KD_Character_Level_Up_{0:000}", character.Level);
}

void GameGrowth::CharGradeUp(eCharacterType type) {
    cCharData& character = Hub.GameData.CharDic.at(type);
    character.GradeUp();
    // A grade-up gains no levels, hence the 0; the call still hands over the character with its
    // new grade.
    CountCharacter(Hub, character, 0);
    Hub.ReportPart->UAT_CharacterGrade();
    Hub.ReportPart->UAT_CharacterGradeupCount(type);
    Report("KD_Character_Evolution_{0}", engine::EnumName(type));
}

// ---- Weapons

void GameGrowth::AddWeapon(eWeaponType type) {
    if (Hub.GameData.WeaponDic.contains(type)) return;
    // The assignment yields the stored entry, so the reference, and CalcStatus below, work on the
    // weapon in the dictionary and not on a temporary.
    cWeaponData& weapon = Hub.GameData.WeaponDic[type] = cWeaponData(type);
    weapon.CalcStatus();
    Hub.SaveGameData();
    // An unusable weapon is kept and saved, but it is neither counted nor reported, and
    // GetWeaponCollectionBuff passes over it as well.
    if (!weapon.isUsable) return;
    CountWeapon(Hub, WeaponsObtained, weapon);
    Hub.ReportPart->UAT_WeaponLv();
    Hub.ReportPart->UAT_WeaponGrade();
    Hub.ReportPart->UAT_GetWeaponCount();
    ReportNewWeapon(weapon);
}

void GameGrowth::WeaponLevelUp(eWeaponType type) {
    cWeaponData& weapon = Hub.GameData.WeaponDic.at(type);
    weapon.LevelUp();
    // Counted after LevelUp, so that the counters see the new level.
    CountWeapon(Hub, WeaponLevelUps, weapon);
    Hub.ReportPart->UAT_WeaponLv();
    Hub.ReportPart->UAT_WeaponLvupCount(weapon);
    if (IsReportedLevel(weapon.Level)) Report("KD_Weapon_Level_Up_{0:000}", weapon.Level);
    if (HasRarity(weapon)) Report("KD_{0}_Rarity_Level_Up", RarityLetters(weapon));
    Report("KD_Weapon_Total_Level_Up");
}

void GameGrowth::WeaponGradeUp(eWeaponType type) {
    cWeaponData& weapon = Hub.GameData.WeaponDic.at(type);
    weapon.GradeUp();
    CountWeapon(Hub, WeaponGradeUps, weapon);
    Hub.ReportPart->UAT_WeaponGrade();
    Hub.ReportPart->UAT_WeaponGradeupCount(weapon);
    if (HasRarity(weapon)) Report("KD_Weapon_{0}_Rarity_Evolution", RarityLetters(weapon));
    Report("KD_Weapon_Total_Evolution");
}

float GameGrowth::GetWeaponCollectionBuff(eWeaponGroupType group) const {
    float buff = 0;
    // Owned weapons of the group count whether equipped or not. At rates of 0.1 and 0.05 per
    // level, weapons of levels 10 and 5 give 1 + 0.25 = 1.25.
    for (const auto& [type, weapon] : Hub.GameData.WeaponDic) {
        if (!weapon.isUsable || weapon.Attribute->WeaponGroupType != group) continue;
        buff += CollectionBuffPerLevel(weapon.Attribute->WeaponRarityType) * static_cast<float>(weapon.Level);
    }
    return buff;
}

// ---- Equipment

void GameGrowth::EquipChar_PVE(eCharacterType type) {
    // PVE, PVP and DEF each keep their own character and weapons, so a change in one leaves the
    // other two as they are.
    Hub.GameData.PVECharType = type;
    Hub.SaveGameData();
}

void GameGrowth::EquipChar_PVP(eCharacterType type) {
    Hub.GameData.PVPCharType = type;
    Hub.SaveGameData();
}

void GameGrowth::EquipChar_DEF(eCharacterType type) {
    Hub.GameData.DEFCharType = type;
    Hub.SaveGameData();
}

void GameGrowth::EquipWeapon_PVE(eWeaponGroupType group, eWeaponType type) {
    // There is one slot per weapon group, so the new weapon replaces the group's previous one.
    Hub.GameData.PVEWeapon[group] = type;
    Hub.SaveGameData();
}

void GameGrowth::EquipWeapon_PVP(eWeaponGroupType group, eWeaponType type) {
    Hub.GameData.PVPWeapon[group] = type;
    Hub.SaveGameData();
}

void GameGrowth::EquipWeapon_DEF(eWeaponGroupType group, eWeaponType type) {
    Hub.GameData.DEFWeapon[group] = type;
    Hub.SaveGameData();
}

GameGrowth& Growth() {
    // The GameManager itself converts to GameGrowth, whereas Draws() and Goods() follow a pointer
    // held by it.
    return GameManager::instance();
}
