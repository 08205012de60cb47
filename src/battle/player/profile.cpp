/*
 * Fills in who the player is and what he carries, from one of three sources: the trial weapon, the
 * saved game, or the data received about the opponent. Data_Variable_Init picks the source by mode
 * first and by role second. The results land in the CHAR_ fields, the weapon data and the item
 * counts, which the later set-up steps read to choose models, weapons and skills. Opponent values
 * are looked up in the tables and replaced where no row exists, since those later steps use them
 * as keys.
 */
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/enums/characters.h"
#include "data/enums/items.h"
#include "data/enums/modes.h"
#include "data/enums/online.h"
#include "data/enums/weapons.h"
#include "data/tables/character.h"
#include "data/tables/pvp.h"
#include "data/tables/weapon.h"
#include "foundation/app_data.h"
#include "foundation/debug.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "net/battle_mode.h"
#include "net/enemy_init_data.h"
#include "net/net_view.h"

namespace {

using enum eWeaponGroupType;

CarriedWeapon Carried(const cWeaponData* weapon) {
    // A group without a weapon gives an empty CarriedWeapon, which set-up later reads as a group
    // that is not allowed.
    return weapon ? CarriedWeapon{weapon->WeaponType, weapon->Level, weapon->Grade} : CarriedWeapon();
}

/// What the other device claims to carry, with the lowest valid value in place of each that the tables lack.
CarriedWeapon Checked(eWeaponGroupType group, CarriedWeapon weapon) {
    const cWeaponTable& tables = WeaponTable();
    const cWeapon_Attribute* row = tables.Weapon_Attribute.Find(weapon.WeaponType);
    if (!row || row->WeaponGroupType != group) {
        // This must come before the level and grade checks, which look up rows by weapon type. If
        // an SG weapon arrives in the AR slot, an AR weapon takes its place, and a claimed level
        // of 30 stays only if that AR weapon has a row for 30.
        weapon.WeaponType = tables.Weapon_Attribute.GetBy(&cWeapon_Attribute::WeaponGroupType, group).WeaponType;
    }
    if (!tables.Weapon_Stats_Lv.Find(weapon.WeaponType, weapon.Level)) weapon.Level = 1;
    if (!tables.Weapon_Stats_Grade.Find(weapon.WeaponType, weapon.Grade)) weapon.Grade = 1;
    return weapon;
}

eCharacterType TrialCharacter(eWeaponGroupType group) {
    if (group == WGT_MG) return eCharacterType::CT_MG1;
    return group == WGT_SG ? eCharacterType::CT_SG1 : eCharacterType::CT_AR1;
}

}  // namespace

void PLAYER_Script::Data_Variable_Init() {
    // Tested before the role, so in this mode the saved profile is not read even for the own
    // player.
    if (BattleMode() == eModeType::MT_Experience) {
        TakeTrialProfile();
    } else if (IsOwn()) {
        TakeSavedProfile();
    } else {
        TakeOpponentProfile(OpponentProfile());
    }
}

void PLAYER_Script::TakeSavedProfile() {
    const GameManager& hub = GameManager::instance();
    const cGameData& saved = hub.GameData;
    const cCharData& character = IsOnlineBattle()    ? saved.PVPChar()
                                 : IsDefenseBattle() ? saved.DEFChar()
                                                     : saved.PVEChar();
    CHAR_TYPE = character.CharType;
    CHAR_GRADE = character.Grade;
    CHAR_LEVEL = character.Level;
    Recovery_Item_Count = hub.GetItemAmount(eItemType::IT_HealKit_Item);
    Grenade_Item_Count = hub.GetItemAmount(eItemType::IT_Grenade_Item);

    if (IsDefenseBattle()) {
        WEAPON_MNG_DATA = Carried(saved.GetDEFWeapon(WGT_MNG));
        // Only the MNG weapon is carried here. The three main groups keep their empty defaults, so
        // none of them is allowed later.
        return;
    }
    WeaponGroup_Total_Buff = 0;
    for (const MainGroup& group : MainGroups()) {
        // group.Weapon and group.CollectionBuff refer to the player's fields, so this loop fills
        // the AR, SG and MG data in turn.
        group.Weapon = Carried(IsOnlineBattle() ? saved.GetPVPWeapon(group.Type) : saved.GetPVEWeapon(group.Type));
        group.CollectionBuff = hub.GetWeaponCollectionBuff(group.Type);
    }
    if (DEFINE_Script::Define_DEVICE != DEFINE_DEVICE::DEVICE) {
        Debug::LogFormat("WeaponGroup_Total_Buff : {0}", WeaponGroup_Total_Buff);
        Debug::LogFormat("WeaponGroup_Total_Buff_AR : {0}", WeaponGroup_Total_Buff_AR);
        Debug::LogFormat("WeaponGroup_Total_Buff_SG : {0}", WeaponGroup_Total_Buff_SG);
        Debug::LogFormat("WeaponGroup_Total_Buff_MG : {0}", WeaponGroup_Total_Buff_MG);
    }
    if (IsOnlineBattle()) {
        CHAR_COUNTRY = hub.Country;
        CHAR_TIER = saved.PVPTierType;
        CHAR_POWER = OwnOnlineProfile().Char_Power;
        CHAR_MAIN_WEAPOIN_GROUP = saved.PVPMainWeaponGroupType;
    }
}

void PLAYER_Script::TakeTrialProfile() {
    // The director must have set the trial weapon before this runs, as the pointer is followed
    // without a test.
    const cWeaponData& weapon = *GamePlay_Script->Experience_WEAPON_DATA;
    const eWeaponGroupType type = WeaponTable().Weapon_Attribute.Get(weapon.WeaponType).WeaponGroupType;
    const cWeapon_Group& row = WeaponTable().Weapon_Group.Get(type);
    CHAR_TYPE = TrialCharacter(type);
    CHAR_GRADE = row.ExpModeCharacterGrade;
    CHAR_LEVEL = row.ExpModeCharaterLv;
    for (const MainGroup& group : MainGroups()) {
        // The other groups stay empty, so the trial weapon is the only main weapon that set-up can
        // equip.
        if (group.Type == type) group.Weapon = Carried(&weapon);
    }
}

void PLAYER_Script::TakeOpponentProfile(const ENEMY_INIT_DATA& opponent) {
    const cCharacterTable& characters = CharacterTable();
    const cCharacter_Attribute* known = characters.Character_Attribute.Find(opponent.CharType);
    const cCharacter_Attribute& character = known ? *known : characters.Character_Attribute.front();
    // Grades are listed by rarity, so this asks for the rarity of the character actually used. If
    // the claimed one is unknown and the first row stands in, the grade must exist for that row's
    // rarity.
    const bool hasGrade = characters.Character_Grade.Find(character.CharacterRarityType, opponent.Char_Grade);
    CHAR_TYPE = character.CharacterType;
    CHAR_GRADE = hasGrade ? opponent.Char_Grade : 1;
    // Looked up with the CHAR_TYPE just set, so the stats row that Variable_Init reads for this
    // type and level exists.
    CHAR_LEVEL = characters.Character_Stats.Find(CHAR_TYPE, opponent.Char_Level) ? opponent.Char_Level : 1;

    CHAR_COUNTRY = opponent.Char_Country;
    CHAR_TIER = PVPTable().TierDatas.Find(opponent.Char_Tier) ? opponent.Char_Tier : eBattleModeTierType::BMTT_1;
    CHAR_POWER = opponent.Char_Power;
    CHAR_MAIN_WEAPOIN_GROUP =
        IsMainGroup(opponent.Char_Main_Weapon_Group_Type) ? opponent.Char_Main_Weapon_Group_Type : WGT_AR;
    WEAPON_AR_DATA = Checked(WGT_AR, {opponent.AR_Weapon_Type, opponent.AR_Weapon_Level, opponent.AR_Weapon_Grade});
    WEAPON_SG_DATA = Checked(WGT_SG, {opponent.SG_Weapon_Type, opponent.SG_Weapon_Level, opponent.SG_Weapon_Grade});
    WEAPON_MG_DATA = Checked(WGT_MG, {opponent.MG_Weapon_Type, opponent.MG_Weapon_Level, opponent.MG_Weapon_Grade});
    WeaponGroup_Total_Buff_AR = opponent.WeaponGroup_Total_Buff_AR;
    WeaponGroup_Total_Buff_SG = opponent.WeaponGroup_Total_Buff_SG;
    WeaponGroup_Total_Buff_MG = opponent.WeaponGroup_Total_Buff_MG;
    Recovery_Item_Count = opponent.IT_HealKit_Item;
    Grenade_Item_Count = opponent.IT_Grenade_Item;

    cPVPMatch match;
    // A bot match has no room to ask for a name, so it gets a fixed one.
    match.RoomName = IsBot() ? "AI_Room_Name" : CurrentRoom::Name();
    match.EnermyNation = CHAR_COUNTRY;
    match.EnermyNickName = opponent.Char_NickName;
    match.EnermyTrophy = opponent.Char_Trophy;
    GameManager::instance().SetPVPMatchData(match);
}
