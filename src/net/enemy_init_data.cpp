/*
 * Builds the online profile of either side as a plain value. The player's own is gathered from the
 * save, the item counts and the equipped weapons, and the opponent's is converted from the bot or
 * taken from the match link. Nothing is cached here, so a caller holds a snapshot and has to ask
 * again to see a later change.
 */
#include "net/enemy_init_data.h"

#include "data/enums/items.h"
#include "data/enums/weapons.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "net/bot_profile.h"
#include "net/match_link.h"

namespace {

using enum eWeaponGroupType;

// Copies field by field, so a new field of ENEMY_INIT_DATA keeps its default for a bot until it is
// added here too. Without a bot the source is the empty profile, and the power comes out as 0.
ENEMY_INIT_DATA ProfileOf(const BotProfile& bot) {
    ENEMY_INIT_DATA profile;
    profile.Char_NickName = bot.NickName;
    profile.Char_Country = bot.CHAR_COUNTRY;
    profile.Char_Tier = bot.CHAR_TIER;
    profile.Char_Trophy = bot.Char_TROPHY;
    // A bot's power is the total from its table row. It is not worked out from the weapons, as it
    // is for the player.
    profile.Char_Power = bot.CHAR_POWER;
    profile.Char_Main_Weapon_Group_Type = bot.CHAR_MAIN_WEAPOIN_GROUP;
    profile.CharType = bot.CHAR_TYPE;
    profile.Char_Grade = bot.CHAR_GRADE;
    profile.Char_Level = bot.CHAR_LEVEL;
    profile.AR_Weapon_Type = bot.AR_Weapon_Type;
    profile.AR_Weapon_Level = bot.AR_Weapon_Level;
    profile.AR_Weapon_Grade = bot.AR_Weapon_Grade;
    profile.SG_Weapon_Type = bot.SG_Weapon_Type;
    profile.SG_Weapon_Level = bot.SG_Weapon_Level;
    profile.SG_Weapon_Grade = bot.SG_Weapon_Grade;
    profile.MG_Weapon_Type = bot.MG_Weapon_Type;
    profile.MG_Weapon_Level = bot.MG_Weapon_Level;
    profile.MG_Weapon_Grade = bot.MG_Weapon_Grade;
    profile.IT_HealKit_Item = bot.Recovery_Item_Count;
    profile.IT_Grenade_Item = bot.Grenade_Item_Count;
    profile.WeaponGroup_Total_Buff_AR = bot.WeaponGroup_Total_Buff_AR;
    profile.WeaponGroup_Total_Buff_SG = bot.WeaponGroup_Total_Buff_SG;
    profile.WeaponGroup_Total_Buff_MG = bot.WeaponGroup_Total_Buff_MG;
    return profile;
}

}  // namespace

ENEMY_INIT_DATA OwnOnlineProfile() {
    const GameManager& hub = GameManager::instance();
    const cGameData& saved = hub.GameData;
    ENEMY_INIT_DATA profile;
    profile.Char_NickName = saved.PlayerData.Name;
    profile.Char_Country = hub.Country;
    profile.Char_Tier = saved.PVPTierType;
    profile.Char_Trophy = saved.PVPTrophy;
    profile.CharType = saved.PVPChar().CharType;
    profile.Char_Grade = saved.PVPChar().Grade;
    profile.Char_Level = saved.PVPChar().Level;
    profile.Char_Main_Weapon_Group_Type = saved.PVPMainWeaponGroupType;
    profile.IT_HealKit_Item = hub.GetItemAmount(eItemType::IT_HealKit_Item);
    profile.IT_Grenade_Item = hub.GetItemAmount(eItemType::IT_Grenade_Item);

    int strongest = 0;
    // Fills the fields of one weapon group through the references and raises `strongest` if this
    // weapon beats the ones before it.
    const auto take = [&](eWeaponGroupType group, eWeaponType& type, int& level, int& grade, float& buff) {
        const cWeaponData* weapon = saved.GetPVPWeapon(group);
        // A group without a weapon keeps its defaults and adds nothing to the power.
        if (!weapon) return;
        type = weapon->WeaponType;
        level = weapon->Level;
        grade = weapon->Grade;
        buff = hub.GetWeaponCollectionBuff(group);
        // The bonus loses its fraction before it is added: a power of 310 with a buff of 0.25
        // gives 310 + 77 = 387.
        strongest =
            std::max(strongest, weapon->PVPPower + static_cast<int>(buff * static_cast<float>(weapon->PVPPower)));
    };
    take(WGT_AR, profile.AR_Weapon_Type, profile.AR_Weapon_Level, profile.AR_Weapon_Grade,
         profile.WeaponGroup_Total_Buff_AR);
    take(WGT_SG, profile.SG_Weapon_Type, profile.SG_Weapon_Level, profile.SG_Weapon_Grade,
         profile.WeaponGroup_Total_Buff_SG);
    take(WGT_MG, profile.MG_Weapon_Type, profile.MG_Weapon_Level, profile.MG_Weapon_Grade,
         profile.WeaponGroup_Total_Buff_MG);
    // This has to follow all three calls, as `strongest` is final only then. A character of 500
    // with weapons worth 387 and 320 has a power of 887, and one without weapons has just 500.
    profile.Char_Power = saved.PVPChar().Power + strongest;
    return profile;
}

ENEMY_INIT_DATA OpponentProfile() {
    return GameManager::instance().isPlayWithAI ? ProfileOf(BotProfile::Current())
                                                : MATCHLINK_Script::i().Enemy_Char_Return();
}
