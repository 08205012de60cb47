// Script commands that prepare an account. They act through the hub, as play would, and save at once.

#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/quests.h"
#include "data/enums/weapons.h"
#include "kdtool/account.h"
#include "data/reward_data.h"

#include "data/game_const.h"
#include "data/tables/weapon.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "kdtool/script.h"

namespace kdtool {

// Starts the game when no hub exists yet and otherwise keeps the running one, so a command may
// come before or after the start.
GameManager& Hub(Session& session) {
    if (!GameManager::Existing()) session.App().StartWithoutTitle();
    return GameManager::instance();
}

namespace {

using enum eItemType;
using enum eRecordDataType;
using enum eWeaponGroupType;
using enum eWeaponType;

constexpr int LastLobbyTutorial = 20;
/// The battle's own tutorials, then the first online battle's and the first bot match.
constexpr int BattleTutorials[] = {1, 4, 5, 6, 1000, 1001};

// Turns a Prepare function into a command's handler: the hub is brought up first and saved last.
// The function is a template argument, so each use is a plain function that fits the table below.
// If Prepare throws, the save here is skipped.
template <void (*Prepare)(GameManager&, const Words&)>
void Saved(Session& session, const Words& words) {
    GameManager& hub = Hub(session);
    Prepare(hub, words);
    hub.SaveGameDataImmeadiate();
}

// Works by the difference: with 30 held, asking for 100 adds 70 and asking for 10 spends 20. An
// equal amount touches nothing.
void SetItem(GameManager& hub, eItemType item, int amount) {
    const int missing = amount - hub.GetItemAmount(item);
    if (missing > 0) hub.AddItem(item, missing);
    if (missing < 0) hub.UseItem(item, -missing);
}

// The record is read after the cheat has run, so that the current stage follows the furthest one
// cleared: a record of 45 makes it 46.
void ClearStages(GameManager& hub, int last) {
    cheats::ClearStages(last);
    hub.curScenarioIdx = hub.GetRecordData(RDT_Scenario_MaxClearStage) + 1;
}

void ClearDefenseStages(GameManager& hub, int count) {
    cheats::ClearDefenseStages(count);
    hub.curDefenseIdx = hub.GetRecordData(RDT_Defense_MaxClearStage) + 1;
}

// Grants just what the present level lacks, such as 70 at 30 of 100, then looks again. The
// reference matters, since a copy would not see the hub's changes and the loop would not end. A
// player already at or above the level is left alone.
void RaisePlayer(GameManager& hub, int level) {
    const cPlayerData& player = hub.GameData.PlayerData;
    while (player.Level < level && !player.IsMaxLevel()) hub.AddPlayerExp(player.NeedExp - player.Exp);
}

/// Grades up as far as the level needs.
void RaiseCharacter(GameManager& hub, eCharacterType type, int level) {
    // The entry has to exist before at() looks it up. Grades come before levels because the first
    // loop lifts MaxLevel until the wanted level fits under it.
    hub.AddChar(type);
    const cCharData& character = hub.GameData.CharDic.at(type);
    while (character.MaxLevel < level && !character.IsMaxGrade()) hub.CharGradeUp(type);
    while (character.Level < level && !character.IsMaxLevel()) hub.AddCharExp(type, character.NeedExp - character.Exp);
}

// Works as RaiseCharacter does, but goes up by levels instead of experience. A weapon at its
// highest grade or level ends its loop early, so the level reached can be lower than the one asked
// for.
void RaiseWeapon(GameManager& hub, eWeaponType type, int level) {
    hub.AddWeapon(type);
    const cWeaponData& weapon = hub.GameData.WeaponDic.at(type);
    while (weapon.MaxLevel < level && !weapon.IsMaxGrade()) hub.WeaponGradeUp(type);
    while (weapon.Level < level && !weapon.IsMaxLevel()) hub.WeaponLevelUp(type);
}

void EquipWeapon(GameManager& hub, eWeaponType type, int level) {
    RaiseWeapon(hub, type, level);
    // The weapon's group decides the modes: a main group is equipped for PVE and PVP, another one
    // for DEF alone.
    const eWeaponGroupType group = WeaponTable().Weapon_Attribute.Get(type).WeaponGroupType;
    if (!IsMainGroup(group)) return hub.EquipWeapon_DEF(group, type);
    hub.EquipWeapon_PVE(group, type);
    hub.EquipWeapon_PVP(group, type);
}

void Equip(GameManager& hub, const Words& words) {
    const int level = words.Or(1, 1);
    // The word is tried as a character first; what is no character is read as a weapon.
    const auto character = engine::ParseEnum<eCharacterType>(words[0]);
    if (!character) return EquipWeapon(hub, words.As<eWeaponType>(0), level);
    RaiseCharacter(hub, *character, level);
    hub.EquipChar_PVE(*character);
    hub.EquipChar_PVP(*character);
    hub.EquipChar_DEF(*character);
}

void Own(GameManager& hub, const Words& words) {
    if (const auto character = engine::ParseEnum<eCharacterType>(words[0])) {
        RaiseCharacter(hub, *character, words.Or(1, 1));
    } else {
        RaiseWeapon(hub, words.As<eWeaponType>(0), words.Or(1, 1));
    }
}

// The two unlocks follow the record of cleared stages, so stages have to be cleared before this
// runs. They are assigned either way, and too low a record locks a mode again.
void FinishTutorials(GameManager& hub, const Words&) {
    for (int tutorial = 1; tutorial <= LastLobbyTutorial; ++tutorial) hub.SetTutoState(tutorial);
    for (const int tutorial : BattleTutorials) hub.SetInGameTutoState(tutorial);
    const int cleared = hub.GetRecordData(RDT_Scenario_MaxClearStage);
    hub.GameData.isPVPUnlock = cleared >= GameConst::BATTLEMODE_OPENSTAGEIDX;
    hub.GameData.isDEFUnlock = cleared >= GameConst::DEFENSEMODE_OPENSTAGE_IDX;
}

/// Nothing stands between the title and a bare lobby.
void Quieten(GameManager& hub, const Words& words) {
    FinishTutorials(hub, words);
    hub.GameData.isGDPR = hub.GameData.See_Review_Popup = hub.GameData.DrawGuideSetup = true;
    hub.GameData.NewContentReward = false;
    hub.bDisableWaitingPopup = true;
}

// Quieten comes last because it works out the unlocked modes from the stages cleared at the top.
// Levels stop at their targets, but trophies and items are added, so a second run adds another 640
// trophies and 5000 IT_Gold.
void MakeVeteran(GameManager& hub, const Words& words) {
    ClearStages(hub, words.Or(0, 45));
    ClearDefenseStages(hub, 12);
    RaisePlayer(hub, 18);
    // The first pair is spelled out to give the list its type, which lets the second stay in bare
    // braces.
    for (const auto& [character, level] : {std::pair(eCharacterType::CT_AR0, 22), {eCharacterType::CT_AR1, 12}}) {
        RaiseCharacter(hub, character, level);
    }
    for (const eWeaponType spare : {WT_AR2, WT_AR3, WT_AR5, WT_SG1, WT_SG2, WT_MG1, WT_MG3}) RaiseWeapon(hub, spare, 6);
    for (const eWeaponType carried : {WT_AR7, WT_SG5, WT_MG5}) EquipWeapon(hub, carried, 20);
    for (const eWeaponType mounted : {WT_MNG1, WT_AT1}) EquipWeapon(hub, mounted, 10);
    hub.AddPVPTrophy(640);
    hub.AddItems({{IT_Gold, 5000},
                  {IT_Money, 400000},
                  {IT_Pvp_Coin, 2000},
                  {IT_Mileage_Point, 1500},
                  {IT_Grenade_Item, 20},
                  {IT_HealKit_Item, 20},
                  {IT_Character_Up_Exp, 60},
                  {IT_Weapon_Ticket, 15},
                  {IT_Character_Ticket, 5},
                  {IT_LvUp_AR, 300},
                  {IT_LvUp_SG, 300},
                  {IT_LvUp_MG, 300}});
    Quieten(hub, words);
}

void Give(GameManager& hub, const Words& words) {
    hub.AddItem(words.As<eItemType>(0), words.As<int>(1));
}

void Hold(GameManager& hub, const Words& words) {
    SetItem(hub, words.As<eItemType>(0), words.As<int>(1));
}

// Defence stages are left as they are unless a second number is given.
void Cleared(GameManager& hub, const Words& words) {
    ClearStages(hub, words.As<int>(0));
    if (words.size() > 1) ClearDefenseStages(hub, words.As<int>(1));
}

void PlayerLevel(GameManager& hub, const Words& words) {
    RaisePlayer(hub, words.As<int>(0));
}

// AddPVPTrophy takes a change, so the present count is subtracted: to go from 640 to 500 it gets
// -140.
void Trophies(GameManager& hub, const Words& words) {
    hub.AddPVPTrophy(words.As<int>(0) - hub.GameData.PVPTrophy);
}

void CompleteQuests(GameManager&, const Words&) {
    cheats::CompleteChapterQuests();
    cheats::CompleteDailyQuests();
}

void StartHub(Session& session, const Words&) {
    Hub(session);
}

const Register<Command> commands{
    {"hub", "", "Brings up the hub and the saved game without the title, as any account command does", StartHub},
    {"give", "ITEM AMOUNT", "Grants an item, such as IT_Gold", Saved<Give>},
    {"hold", "ITEM AMOUNT", "Grants or spends until exactly that much is held", Saved<Hold>},
    {"cleared", "STAGES [DEFENSE_STAGES]", "Clears that many stages from the first", Saved<Cleared>},
    {"player_level", "LEVEL", "Raises the player to that level", Saved<PlayerLevel>},
    {"own", "WEAPON_OR_CHARACTER [LEVEL]", "Obtains WT_SG3 or CT_MG1 and raises it, grades too", Saved<Own>},
    {"equip", "WEAPON_OR_CHARACTER [LEVEL]", "As own, and equips it for every mode", Saved<Equip>},
    {"trophies", "COUNT", "Sets the trophies, and with them the tier", Saved<Trophies>},
    {"quests_complete", "", "Makes the chapter's and today's quests claimable", Saved<CompleteQuests>},
    {"tutorials_done", "", "Marks every tutorial done and unlocks the modes reached", Saved<FinishTutorials>},
    {"quiet", "", "As tutorials_done, with consent given and, for this run, no queued popups", Saved<Quieten>},
    {"veteran", "[STAGES]", "A quiet, far-advanced account with every mode open and full pockets", Saved<MakeVeteran>},
};

}  // namespace
}  // namespace kdtool
