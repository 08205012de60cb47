#include "data/game_const.h"
#include "game/game_manager.h"
#include "game/reports.h"
#include "game/hub/analytics.h"
#include "game/save/counters.h"
#include "game/save/game_data.h"

using enum eWeaponRarityType;

namespace {

/// "D" to "SS".
std::string_view RarityLetters(const cWeaponData& weapon) {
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
        default: return 0;
    }
}

}  // namespace

void GameManager::AddPlayerExp(int exp, const cPlayerData::LevelUpCallback& callback) {
    SaveGameData();
    GameData.PlayerData.AddExp(exp, [&](int levelsGained, int previousMaxEnergy, const RewardList& rewards) {
        if (levelsGained > 0) {
            ReportPart->UAT_PlayerLv();
            AddItems(rewards);
            const int level = GameData.PlayerData.Level;
            if (IsReportedLevel(level)) Report("KD_Player_Level_Up_{0:000}", level);
        }
        if (callback) callback(levelsGained, previousMaxEnergy, rewards);
    });
}

// ---- Characters

void GameManager::AddChar(eCharacterType type) {
    if (GameData.CharDic.contains(type)) return;
    cCharData character(type);
    character.CalcStatus();
    GameData.CharDic[type] = character;
    CountCharacter(*this, character, character.Level);
    ReportPart->UAT_CharacterLv();
    ReportPart->UAT_CharacterGrade();
}

void GameManager::AddCharExp(eCharacterType type, int exp, const std::function<void(int)>& callback) {
    cCharData& character = GameData.CharDic.at(type);
    character.AddExp(exp, [&](int levelsGained) {
        CountCharacter(*this, character, levelsGained);
        ReportPart->UAT_CharacterLv();
        ReportPart->UAT_CharacterLvUpCount(type, levelsGained);
        if (callback) callback(levelsGained);
    });
    if (IsReportedLevel(character.Level)) Report("KD_Character_Level_Up_{0:000}", character.Level);
}

void GameManager::CharGradeUp(eCharacterType type) {
    cCharData& character = GameData.CharDic.at(type);
    character.GradeUp();
    CountCharacter(*this, character, 0);
    ReportPart->UAT_CharacterGrade();
    ReportPart->UAT_CharacterGradeupCount(type);
    Report("KD_Character_Evolution_{0}", engine::EnumName(type));
}

// ---- Weapons

void GameManager::AddWeapon(eWeaponType type) {
    if (GameData.WeaponDic.contains(type)) return;
    cWeaponData& weapon = GameData.WeaponDic[type] = cWeaponData(type);
    weapon.CalcStatus();
    SaveGameData();
    if (!weapon.isUsable) return;
    CountWeapon(*this, WeaponsObtained, weapon);
    ReportPart->UAT_WeaponLv();
    ReportPart->UAT_WeaponGrade();
    ReportPart->UAT_GetWeaponCount();
    ReportNewWeapon(weapon);
}

void GameManager::WeaponLevelUp(eWeaponType type) {
    cWeaponData& weapon = GameData.WeaponDic.at(type);
    weapon.LevelUp();
    CountWeapon(*this, WeaponLevelUps, weapon);
    ReportPart->UAT_WeaponLv();
    ReportPart->UAT_WeaponLvupCount(weapon);
    if (IsReportedLevel(weapon.Level)) Report("KD_Weapon_Level_Up_{0:000}", weapon.Level);
    if (HasRarity(weapon)) Report("KD_{0}_Rarity_Level_Up", RarityLetters(weapon));
    Report("KD_Weapon_Total_Level_Up");
}

void GameManager::WeaponGradeUp(eWeaponType type) {
    cWeaponData& weapon = GameData.WeaponDic.at(type);
    weapon.GradeUp();
    CountWeapon(*this, WeaponGradeUps, weapon);
    ReportPart->UAT_WeaponGrade();
    ReportPart->UAT_WeaponGradeupCount(weapon);
    if (HasRarity(weapon)) Report("KD_Weapon_{0}_Rarity_Evolution", RarityLetters(weapon));
    Report("KD_Weapon_Total_Evolution");
}

float GameManager::GetWeaponCollectionBuff(eWeaponGroupType group) const {
    float buff = 0;
    for (const auto& [type, weapon] : GameData.WeaponDic) {
        if (!weapon.isUsable || weapon.Attribute->WeaponGroupType != group) continue;
        buff += CollectionBuffPerLevel(weapon.Attribute->WeaponRarityType) * static_cast<float>(weapon.Level);
    }
    return buff;
}

// ---- Equipment

void GameManager::EquipChar_PVE(eCharacterType type) {
    GameData.PVECharType = type;
    SaveGameData();
}

void GameManager::EquipChar_PVP(eCharacterType type) {
    GameData.PVPCharType = type;
    SaveGameData();
}

void GameManager::EquipChar_DEF(eCharacterType type) {
    GameData.DEFCharType = type;
    SaveGameData();
}

void GameManager::EquipWeapon_PVE(eWeaponGroupType group, eWeaponType type) {
    GameData.PVEWeapon[group] = type;
    SaveGameData();
}

void GameManager::EquipWeapon_PVP(eWeaponGroupType group, eWeaponType type) {
    GameData.PVPWeapon[group] = type;
    SaveGameData();
}

void GameManager::EquipWeapon_DEF(eWeaponGroupType group, eWeaponType type) {
    GameData.DEFWeapon[group] = type;
    SaveGameData();
}
