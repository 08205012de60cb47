/*
 * Turns game events such as kills, clears, purchases and level-ups into saved counters, quest
 * progress and analytics events. A report usually updates its counters first, then picks the
 * quests of its action whose filter columns match and hands them to the quest book, which skips
 * quests that are not enabled. Quests that count occurrences go through AddQuestCount, while those
 * that mirror a counter go through SetQuestCount and need that counter to be current.
 * Hub.curModeType decides which mode's counters and quests a battle event reaches. The GameManager
 * methods at the end forward to ReportPart.
 */
#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "data/enums/shop.h"
#include "data/enums/weapons.h"
#include "data/tables/weapon.h"
#include "game/reports.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/hub/quest_rows.h"
#include "game/quest_book.h"
#include "game/save/counters.h"
#include "game/save/game_data.h"

using enum eItemType;
using enum eModeType;
using enum eRecordDataType;
using Act = eUserActionType;
using Quest = const cQuest_Attribute&;

namespace {

auto ForCharacter(eCharacterType character) {
    // Captured by value, because the filter is used after this function has returned.
    return [character](Quest quest) { return Fits(quest.CharacterType, character); };
}

auto ForWeapon(const cWeaponData& weapon) {
    // Holds a reference to the weapon's attribute row, not to the weapon itself. Attribute must
    // not be null, and the row must outlive the filter. All three columns have to fit, and a
    // column left at 0 accepts any weapon.
    return [&row = *weapon.Attribute](Quest quest) {
        return Fits(quest.WeaponGroupType, row.WeaponGroupType) && Fits(quest.WeaponRarityType, row.WeaponRarityType) &&
               Fits(quest.WeaponType, row.WeaponType);
    };
}

auto Reaching(int value, eModeType mode) {
    // A higher value also satisfies lower goals: a value of 5 passes quests that ask for 3 or 5,
    // but not 6.
    return [=](Quest quest) { return value >= quest.PurposeCount && Fits(quest.ModeType, mode); };
}

void ReportStageEnd(std::string_view event, int stageIdx) {
    // The event with the stage number is sent for selected stages only, while the end count below
    // goes out for every stage that gets here.
    if (IsReportedStage(stageIdx)) Report(event, stageIdx);
    Report("KD_PVE_Play_End_Count");
}

}  // namespace

// ---- In battle

void GameReports::UAT_PlayCount() {
    // Battle and scenario have play counters of their own; in other modes a start still advances
    // quests and is still reported.
    if (Hub.curModeType == MT_Battle) AddRecordData(RDT_Battle_PlayCount, 1);
    if (Hub.curModeType == MT_Scenario) AddRecordData(RDT_Scenario_PlayCount, 1);
    Hub.QuestPart->AddQuestCount(
        QuestsOf(Act::UAT_PlayCount, [&](Quest quest) { return Fits(quest.ModeType, Hub.curModeType); }), 1);
    Report("KD_PVE_Play_Start_Count");
}

void GameReports::UAT_ZombieKillCount(ZOMBIE_TYPE zombieType, eKillType killType, eWeaponGroupType weaponGroupType,
                                      int cnt) {
    using enum eKillType;
    const bool byBlast = killType == KT_GrenadeKill || killType == KT_Explosives;
    // A blast is credited to no weapon group, whatever the player was holding. A grenade kill with
    // a rifle in hand therefore raises no rifle counter and fits no quest that asks for a weapon
    // group.
    const eWeaponGroupType group = byBlast ? eWeaponGroupType::WGT_None : weaponGroupType;
    // Scenario and battle keep all the kill counters. Defense keeps those for the kind of kill but
    // not those per weapon group, and other modes stop at the plain kill count.
    const bool countsInFull = Hub.curModeType == MT_Scenario || Hub.curModeType == MT_Battle;

    AddByMode(RDT_All_KillCount, RDT_Scenario_KillCount, RDT_Battle_KillCount, cnt);
    if (countsInFull || Hub.curModeType == MT_Defense) {
        // The kinds exclude each other, so a kill raises at most one of these sets besides the
        // plain count.
        if (killType == KT_HeadShot) {
            AddByMode(RDT_All_HeadKillCount, RDT_Scenario_HeadKillCount, RDT_Battle_HeadKillCount, cnt);
        } else if (killType == KT_GrenadeKill) {
            AddByMode(RDT_All_GrenadeKillCount, RDT_Scenario_GrenadeKillCount, RDT_Battle_GrenadeKillCount, cnt);
        } else if (killType == KT_Explosives) {
            AddByMode(RDT_All_ExplosivesKillCount, RDT_Scenario_ExplosivesKillCount, RDT_Battle_ExplosivesKillCount,
                      cnt);
        }
    }
    if (countsInFull && IsMainGroup(group)) {
        // CounterOf finds the group's counter starting from the AR one, so the counters of the
        // groups must keep matching the order of the enum.
        AddByMode(CounterOf(RDT_All_ARKillCount, group), CounterOf(RDT_Scenario_ARKillCount, group),
                  CounterOf(RDT_Battle_ARKillCount, group), cnt);
    }
    const auto fits = [&](Quest quest) {
        // Every column has to fit, and one left at 0 accepts anything. A quest with just a mode
        // and a kill type set ignores the zombie and the weapon.
        return Fits(quest.ModeType, Hub.curModeType) && Fits(quest.ZombieType, zombieType) &&
               Fits(quest.KillType, killType) && Fits(quest.WeaponGroupType, group);
    };
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_ZombieKillCount, fits), 1);
}

void GameReports::UAT_MaxMultiKillCount(int killCount) {
    // A single streak can advance several quests, one for each goal it reaches, and by one each
    // rather than by the size of the streak.
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_MaxMultiKillCount, Reaching(killCount, Hub.curModeType)), 1);
}

void GameReports::UAT_MaxComboKillCount(int killCount) {
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_MaxComboKillCount, Reaching(killCount, Hub.curModeType)), 1);
}

void GameReports::UAT_DestoryExplosivesCount() {
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_DestoryExplosivesCount), 1);
}

void GameReports::UAT_UseActiveSkill(eCharacterType characterType) {
    AddByMode(RDT_All_UseActiveSkill, RDT_Scenario_UseActiveSkill, RDT_Battle_UseActiveSkill, 1);
    // The counters per character are kept in scenario and battle only; the total above and the
    // quests below are not limited to these modes.
    if (Hub.curModeType == MT_Scenario || Hub.curModeType == MT_Battle) {
        AddByMode(CounterOf(RDT_All_UseCharacter1ActiveSkill, characterType),
                  CounterOf(RDT_Scenario_UseCharacter1ActiveSkill, characterType),
                  CounterOf(RDT_Battle_UseCharacter1ActiveSkill, characterType), 1);
    }
    const auto fits = [&](Quest quest) {
        return Fits(quest.ModeType, Hub.curModeType) && Fits(quest.CharacterType, characterType);
    };
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_UseActiveSkill, fits), 1);
}

// ---- At the end of a stage. Defense stages count for none of these.

void GameReports::UAT_StageClearCount(int stageIdx, int clearSec) {
    if (Hub.curModeType == MT_Defense) return;
    AddRecordData(RDT_Scenario_ClearCount, 1);
    // Must come before UAT_MaxClearStage, which sets its quests from stored counters.
    SetRecordData(RDT_Scenario_MaxClearStage, stageIdx);
    UAT_MaxClearStage();
    const auto fits = [&](Quest quest) {
        // A PurposeCount of 0 means no time limit. Otherwise it is the longest time allowed: with
        // 120, a clear in 120 seconds counts and one in 121 does not.
        return (quest.PurposeCount == 0 || clearSec <= quest.PurposeCount) && Fits(quest.StageIDX, stageIdx);
    };
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_StageClearCount, fits), 1);
    ReportStageEnd("KD_Stage_Clear_{0:000}", stageIdx);
}

void GameReports::UAT_StageLoseCount(int stageIdx) {
    if (Hub.curModeType == MT_Defense) {
        // Defense stages are numbered from DefenseStageBase, so the base is taken off to get the
        // number used in the event. A lost defense stage changes no counter and no quest.
        const int number = stageIdx - cGameData::DefenseStageBase;
        if (IsReportedDefenseStage(number)) Report("KD_Defense_Fail{0:000}", number);
        return;
    }
    AddRecordData(RDT_Scenario_FailCount, 1);
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_StageLoseCount), 1);
    ReportStageEnd("KD_GameOver_{0:000}", stageIdx);
}

// Advances by one every quest of the action whose goal the reached value meets or exceeds. Defense
// is left out here, so the callers need no check of their own.
void GameReports::ReportThreshold(eUserActionType action, int reached) {
    if (Hub.curModeType == MT_Defense) return;
    Hub.QuestPart->AddQuestCount(QuestsOf(action, [reached](Quest quest) { return reached >= quest.PurposeCount; }), 1);
}

void GameReports::UAT_KeepHp_StageClearCount(int keepHPRate) {
    // The rate left at the end is the value compared, so keeping 80 also advances a quest that
    // asks for 50.
    ReportThreshold(Act::UAT_KeepHp_StageClearCount, keepHPRate);
}

void GameReports::UAT_ShotLimit_StageClearCount(int shotCount) {
    ReportThreshold(Act::UAT_ShotLimit_StageClearCount, shotCount);
}

void GameReports::UAT_ReloadLimit_StageClearCount(int reloadCount) {
    ReportThreshold(Act::UAT_ReloadLimit_StageClearCount, reloadCount);
}

void GameReports::UAT_SaveNPCCount(int npcCount) {
    ReportThreshold(Act::UAT_SaveNPCCount, npcCount);
}

void GameReports::UAT_StageType_ClearCount(eScenarioStageType scenarioStageType) {
    if (Hub.curModeType == MT_Defense) return;
    // Compared directly instead of through Fits, so a quest with no stage type set does not match
    // every stage.
    const auto fits = [&](Quest quest) { return quest.ScenarioStageType == scenarioStageType; };
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_StageType_ClearCount, fits), 1);
}

void GameReports::UAT_MaxClearStage() {
    // Writes no counter itself; the quests take the present value of the counter they name in
    // MatchData.
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_MaxClearStage));
}

void GameReports::UAT_StageMissionClearCount() {
    // Called after each quest claim, so that the quests tied to this count follow it.
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_StageMissionClearCount));
}

// ---- Items and shops

void GameReports::UAT_UseItem(eCharacterType characterType, eItemType itemType, int cnt) {
    switch (itemType) {
        case IT_Gold: AddRecordData(RDT_UseGold, cnt); break;
        case IT_Money: AddRecordData(RDT_UseMoney, cnt); break;
        case IT_Grenade_Item:
            // Grenades and heal kits have counters per mode besides the total, unlike gold and
            // money, which have one counter each.
            AddByMode(RDT_All_GrenadeUseCount, RDT_Scenario_GrenadeUseCount, RDT_Battle_GrenadeUseCount, cnt);
            break;
        case IT_HealKit_Item:
            AddByMode(RDT_All_HealKitUseCount, RDT_Scenario_HealKitUseCount, RDT_Battle_HealKitUseCount, cnt);
            break;
        case IT_Character_Up_Exp:
            AddRecordData(RDT_AllCharacter_ExpUseCount, cnt);
            // Without a character the use counts toward the total only, as there is no counter for
            // CT_None to pick.
            if (characterType != eCharacterType::CT_None) {
                AddRecordData(CounterOf(RDT_Character1_ExpUseCount, characterType), cnt);
            }
            break;
        default: break;
    }
    const auto fits = [&](Quest quest) {
        // The item must match exactly, while mode and character may be left open by the quest.
        return quest.ItemType == itemType && Fits(quest.ModeType, Hub.curModeType) &&
               Fits(quest.CharacterType, characterType);
    };
    // Advances by the amount used, so spending 500 gold in one go counts as 500.
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_UseItem, fits), cnt);
}

void GameReports::UAT_GetItemCount(eItemType itemType, int amount) {
    // Quests below are matched by exact item type, so IT_None would otherwise advance those that
    // name no item.
    if (itemType == IT_None) return;
    if (itemType == IT_Gold) {
        AddRecordData(RDT_GetGold, amount);
    } else if (itemType == IT_Money) {
        AddRecordData(RDT_GetMoney, amount);
    } else if (itemType >= IT_CharacterPiece_AR0 && itemType <= IT_CharacterPiece_MG1) {
        // Turns the piece into a character number counted from 1: IT_CharacterPiece_AR0 gives 1
        // and the item after it gives 2. This relies on the piece items being consecutive and in
        // the same order as the characters' counters.
        const int character = engine::ToInt(itemType) - engine::ToInt(IT_CharacterPiece_AR0) + 1;
        AddRecordData(CounterOf(RDT_Character1_GetCharacterPiece, character), amount);
    } else if (const auto* weapon =
                   WeaponTable().Weapon_Attribute.FindBy(&cWeapon_Attribute::PieceItemType, itemType)) {
        // Weapon pieces are counted by rarity, starting from the D counter, not by weapon.
        AddRecordData(CounterOf(RDT_RarityD_GetWeaponPiece, weapon->WeaponRarityType), amount);
        // One weapon piece thus advances two actions: the general item quests below and the quests
        // for weapon pieces.
        UAT_GetWeaponPieceCount(weapon->WeaponRarityType, amount);
    }
    Hub.QuestPart->AddQuestCount(
        QuestsOf(Act::UAT_GetItemCount, [&](Quest quest) { return quest.ItemType == itemType; }), amount);
}

void GameReports::UAT_GetWeaponPieceCount(eWeaponRarityType weaponRarityType, int amount) {
    // A quest without a rarity takes pieces of every weapon.
    const auto fits = [&](Quest quest) { return Fits(quest.WeaponRarityType, weaponRarityType); };
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_GetWeaponPieceCount, fits), amount);
}

void GameReports::UAT_BuyGoodsCount(eShopType shopType, eGoodsType goodsType, int amount) {
    // The shop counters rise by one for each call, whatever the amount, while the quests below
    // advance by the amount.
    if (shopType == eShopType::ST_PvpShop) AddRecordData(RDT_BattleShop_BuyCount, 1);
    if (shopType == eShopType::ST_MileageShop) AddRecordData(RDT_MileageShop_BuyCount, 1);
    const auto fits = [&](Quest quest) { return Fits(quest.ShopType, shopType) && Fits(quest.GoodsType, goodsType); };
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_BuyGoodsCount, fits), amount);
}

void GameReports::UAT_IAPBuyCount() {
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_IAPBuyCount), 1);
}

void GameReports::UAT_DrawCount(eDrawSystemType drawSystemType, int count) {
    // A draw type without a counter still reaches the quests below.
    switch (drawSystemType) {
        case eDrawSystemType::DST_Weapon_Draw: AddRecordData(RDT_WeaponDrawCount, count); break;
        case eDrawSystemType::DST_Character_Draw: AddRecordData(RDT_CharacterDrawCount, count); break;
        case eDrawSystemType::DST_DailyGift_Draw: AddRecordData(RDT_DailyGiftDrawCount, count); break;
        case eDrawSystemType::DST_FreeGift_Draw: AddRecordData(RDT_FreeGiftDrawCount, count); break;
        default: break;
    }
    const auto fits = [&](Quest quest) { return Fits(quest.DrawSystemType, drawSystemType); };
    // A draw of ten at once advances the quests by ten, the same as ten single draws.
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_DrawCount, fits), count);
}

// ---- In the lobby

void GameReports::UAT_DailyLogin() {
    // Adds one on each call and does not check the date, so the caller must make sure that it is
    // called once a day.
    AddRecordData(RDT_DailyLoginCount, 1);
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_DailyLogin), 1);
}

void GameReports::UAT_StageSweepCount() {
    AddRecordData(RDT_Scenario_SweepCount, 1);
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_StageSweepCount), 1);
}

void GameReports::UAT_StageSweepSuccessCount() {
    // Separate from RDT_Scenario_SweepCount, which UAT_StageSweepCount raises; this method does
    // not raise that one.
    AddRecordData(RDT_Scenario_SweepSuccessCount, 1);
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_StageSweepSuccessCount), 1);
    Report("KD_Slaughter_Win");
}

void GameReports::UAT_StageSweepFailCount() {
    AddRecordData(RDT_Scenario_SweepFailCount, 1);
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_StageSweepFailCount), 1);
    Report("KD_AD_Slaughter_Defeat");
}

void GameReports::UAT_SlotmachinePlay() {
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_SlotmachinePlay), 1);
}

void GameReports::UAT_ViewAdsCount() {
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_ViewAdsCount), 1);
}

void GameReports::UAT_QuestClearCount(eQuestCategoryType questCategoryType) {
    // Matches the category exactly, so a quest that names no target category is not advanced by
    // claims of other categories.
    const auto fits = [&](Quest quest) { return quest.TargetQuestCategoryType == questCategoryType; };
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_QuestClearCount, fits), 1);
}

// ---- Growth

void GameReports::UAT_PlayerLv() {
    // Stored first, because the quests set below read their value from the counters.
    SetRecordData(RDT_PlayerLv, Hub.GameData.PlayerData.Level);
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_PlayerLv));
}

void GameReports::UAT_CharacterLv() {
    // Stores nothing here, so the counters behind these quests must already reflect the new level.
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_CharacterLv));
}

void GameReports::UAT_CharacterLvUpCount(eCharacterType characterType, int cnt) {
    AddRecordData(RDT_AllCharacter_LvupCount, cnt);
    // Takes the number of levels gained, so a jump of three levels counts as three.
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_CharacterLvUpCount, ForCharacter(characterType)), cnt);
}

void GameReports::UAT_CharacterGrade() {
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_CharacterGrade));
}

void GameReports::UAT_CharacterGradeupCount(eCharacterType characterType) {
    AddRecordData(RDT_AllCharacter_GradeupCount, 1);
    // Unlike level-ups, each call stands for a single grade.
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_CharacterGradeupCount, ForCharacter(characterType)), 1);
}

void GameReports::UAT_WeaponLv() {
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_WeaponLv));
}

void GameReports::UAT_WeaponLvupCount(const cWeaponData& weapon) {
    // Has no counter of its own; the progress lives in the quest records alone, and starts when a
    // quest is enabled.
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_WeaponLvupCount, ForWeapon(weapon)), 1);
}

void GameReports::UAT_WeaponGrade() {
    // Like the level report, this refreshes quests from counters and has to follow the change of
    // grade.
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_WeaponGrade));
}

void GameReports::UAT_WeaponGradeupCount(const cWeaponData& weapon) {
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_WeaponGradeupCount, ForWeapon(weapon)), 1);
}

void GameReports::UAT_GetWeaponCount() {
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_GetWeaponCount));
}

// ---- Online results

void GameReports::UAT_BattleModeWinCount() {
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_BattleModeWinCount), 1);
}

void GameReports::UAT_BattleModeWinStreakCount(int cnt) {
    // The streak is compared with each quest's goal: the third win in a row advances quests that
    // ask for 3 or less, by one.
    ReportThreshold(Act::UAT_BattleModeWinStreakCount, cnt);
}

void GameReports::UAT_BattleModeTier() {
    // The tier is stored as its enum number, so quest goals for this action are compared with that
    // number.
    SetRecordData(RDT_Battle_MaxTier, engine::ToInt(Hub.GameData.PVPTierType));
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_BattleModeTier));
}

void GameReports::UAT_BattleModeTrophy(int amount) {
    // Receives gains only, since AddPVPTrophy skips this report when the change is not positive.
    Hub.QuestPart->AddQuestCount(QuestsOf(Act::UAT_BattleModeTrophy), amount);
}

void GameReports::UAT_BattleModeMaxTrophy() {
    // Reads the trophies from GameData, so it must run after AddPVPTrophy has stored the new
    // total.
    SetRecordData(RDT_Battle_MaxTrophy, Hub.GameData.PVPTrophy);
    Hub.QuestPart->SetQuestCount(QuestsOf(Act::UAT_BattleModeMaxTrophy));
}

// ---- GameManager's names for them

int GameManager::GetRecordData(eRecordDataType type) const {
    // These wrappers let callers such as the quest book use the counters through the manager;
    // ReportPart must exist before the first of them is called.
    return ReportPart->GetRecordData(type);
}

void GameManager::SetRecordData(eRecordDataType type, int value) {
    ReportPart->SetRecordData(type, value);
}

void GameManager::AddRecordData(eRecordDataType type, int amount) {
    ReportPart->AddRecordData(type, amount);
}

void GameManager::UAT_PlayCount() {
    ReportPart->UAT_PlayCount();
}

void GameManager::UAT_ZombieKillCount(ZOMBIE_TYPE zombieType, eKillType killType, eWeaponGroupType weaponGroupType,
                                      int cnt) {
    ReportPart->UAT_ZombieKillCount(zombieType, killType, weaponGroupType, cnt);
}

void GameManager::UAT_MaxMultiKillCount(int killCount) {
    ReportPart->UAT_MaxMultiKillCount(killCount);
}

void GameManager::UAT_MaxComboKillCount(int killCount) {
    ReportPart->UAT_MaxComboKillCount(killCount);
}

void GameManager::UAT_DestoryExplosivesCount() {
    ReportPart->UAT_DestoryExplosivesCount();
}

void GameManager::UAT_UseActiveSkill(eCharacterType characterType) {
    ReportPart->UAT_UseActiveSkill(characterType);
}

void GameManager::UAT_StageClearCount(int stageIdx, int clearSec) {
    // The mode is read from the manager inside the call, so curModeType must still be that of the
    // finished stage.
    ReportPart->UAT_StageClearCount(stageIdx, clearSec);
}

void GameManager::UAT_KeepHp_StageClearCount(int keepHPRate) {
    ReportPart->UAT_KeepHp_StageClearCount(keepHPRate);
}

void GameManager::UAT_ShotLimit_StageClearCount(int shotCount) {
    ReportPart->UAT_ShotLimit_StageClearCount(shotCount);
}

void GameManager::UAT_ReloadLimit_StageClearCount(int reloadCount) {
    ReportPart->UAT_ReloadLimit_StageClearCount(reloadCount);
}

void GameManager::UAT_SaveNPCCount(int npcCount) {
    ReportPart->UAT_SaveNPCCount(npcCount);
}

void GameManager::UAT_StageType_ClearCount(eScenarioStageType scenarioStageType) {
    ReportPart->UAT_StageType_ClearCount(scenarioStageType);
}

void GameManager::UAT_StageLoseCount(int stageIdx) {
    ReportPart->UAT_StageLoseCount(stageIdx);
}

void GameManager::UAT_StageSweepCount() {
    ReportPart->UAT_StageSweepCount();
}

void GameManager::UAT_StageSweepSuccessCount() {
    ReportPart->UAT_StageSweepSuccessCount();
}

void GameManager::UAT_StageSweepFailCount() {
    ReportPart->UAT_StageSweepFailCount();
}

void GameManager::UAT_SlotmachinePlay() {
    ReportPart->UAT_SlotmachinePlay();
}

void GameManager::UAT_ViewAdsCount() {
    ReportPart->UAT_ViewAdsCount();
}

GameReports& Reports() {
    // Returns the same object that the forwarding methods use, so both routes change the same
    // counters and quests.
    return *GameManager::instance().ReportPart;
}
