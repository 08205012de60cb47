/*
 * Turns a player's profile into room properties and back. Both directions walk the one list in
 * ForEachProperty, so a field is read under the key that it was written under. Reading takes over
 * values of the expected type only, and Mend then fits them to the data tables, so that later
 * lookups by type, level or grade have a row to find.
 */
#include "net/profile_properties.h"

#include "data/enums/weapons.h"
#include "data/tables/character.h"
#include "data/tables/pvp.h"
#include "data/tables/weapon.h"
#include "engine/ui/text/utf8.h"

namespace {

constexpr size_t LongestName = 16;
constexpr size_t LongestCountry = 9;
constexpr int LargestCount = 9'999'999;
constexpr float LargestBuff = 10;

/// Calls `visit(key, field)` for each property.
void ForEachProperty(auto& profile, auto visit) {
    // The keys are what both devices must agree on, and some differ from the field names, as
    // AR_WeaponType does from AR_Weapon_Type. A key that the peer does not write leaves the field
    // at its default.
    visit("Char_NickName", profile.Char_NickName);
    visit("Char_Tier", profile.Char_Tier);
    visit("Char_Trophy", profile.Char_Trophy);
    visit("Char_Country", profile.Char_Country);
    visit("Char_Power", profile.Char_Power);
    visit("CharType", profile.CharType);
    visit("Char_Grade", profile.Char_Grade);
    visit("Char_Level", profile.Char_Level);
    visit("Char_Main_Weapon_Group_Type", profile.Char_Main_Weapon_Group_Type);
    visit("AR_WeaponType", profile.AR_Weapon_Type);
    visit("AR_Level", profile.AR_Weapon_Level);
    visit("AR_Grade", profile.AR_Weapon_Grade);
    visit("SG_WeaponType", profile.SG_Weapon_Type);
    visit("SG_Level", profile.SG_Weapon_Level);
    visit("SG_Grade", profile.SG_Weapon_Grade);
    visit("MG_WeaponType", profile.MG_Weapon_Type);
    visit("MG_Level", profile.MG_Weapon_Level);
    visit("MG_Grade", profile.MG_Weapon_Grade);
    visit("IT_HealKit_Item", profile.IT_HealKit_Item);
    visit("IT_Grenade_Item", profile.IT_Grenade_Item);
    visit("WeaponGroup_Total_Buff_AR", profile.WeaponGroup_Total_Buff_AR);
    visit("WeaponGroup_Total_Buff_SG", profile.WeaponGroup_Total_Buff_SG);
    visit("WeaponGroup_Total_Buff_MG", profile.WeaponGroup_Total_Buff_MG);
}

// Enums travel as int; any other field goes as its own type.
template <class Field>
using Wire = std::conditional_t<std::is_enum_v<Field>, int, Field>;

void MendCharacter(ENEMY_INIT_DATA& profile) {
    const cCharacterTable& table = CharacterTable();
    // The type is settled first, because the level is looked up by type and the grade by the
    // rarity of the row found.
    const cCharacter_Attribute* row = table.Character_Attribute.Find(profile.CharType);
    if (!row) row = &table.Character_Attribute.front();
    profile.CharType = row->CharacterType;
    if (!table.Character_Stats.Find(profile.CharType, profile.Char_Level)) profile.Char_Level = 1;
    if (!table.Character_Grade.Find(row->CharacterRarityType, profile.Char_Grade)) profile.Char_Grade = 1;
}

void MendWeapon(eWeaponGroupType group, eWeaponType& type, int& level, int& grade, float& buff) {
    const cWeaponTable& table = WeaponTable();
    const cWeapon_Attribute* row = table.Weapon_Attribute.Find(type);
    // A weapon that exists but belongs to another group is replaced too. Level and grade are then
    // checked against the replacement, so a level that it also has is kept.
    if (!row || row->WeaponGroupType != group) {
        type = table.Weapon_Attribute.GetBy(&cWeapon_Attribute::WeaponGroupType, group).WeaponType;
    }
    if (!table.Weapon_Stats_Lv.Find(type, level)) level = 1;
    if (!table.Weapon_Stats_Grade.Find(type, grade)) grade = 1;
    // A buff of -3 becomes 0, and one of 25 becomes 10.
    buff = std::clamp(buff, 0.f, LargestBuff);
}

void Mend(ENEMY_INIT_DATA& profile) {
    using enum eWeaponGroupType;
    profile.Char_NickName = PlainName(profile.Char_NickName);
    // The size counts bytes. A country that is too long or holds characters that PlainName drops
    // is emptied whole, not shortened.
    if (profile.Char_Country.size() > LongestCountry || PlainName(profile.Char_Country) != profile.Char_Country) {
        profile.Char_Country.clear();
    }
    const auto& tiers = PVPTable().TierDatas;
    if (!tiers.Find(profile.Char_Tier)) profile.Char_Tier = tiers.front().BattleModeTierType;
    for (int* count : {&profile.Char_Trophy, &profile.Char_Power, &profile.IT_HealKit_Item, &profile.IT_Grenade_Item}) {
        *count = std::clamp(*count, 0, LargestCount);
    }
    eWeaponGroupType& main = profile.Char_Main_Weapon_Group_Type;
    // Relies on the enum order, with AR lowest and MG highest of the three groups.
    if (main < WGT_AR || main > WGT_MG) main = WGT_AR;

    MendCharacter(profile);
    MendWeapon(WGT_AR, profile.AR_Weapon_Type, profile.AR_Weapon_Level, profile.AR_Weapon_Grade,
               profile.WeaponGroup_Total_Buff_AR);
    MendWeapon(WGT_SG, profile.SG_Weapon_Type, profile.SG_Weapon_Level, profile.SG_Weapon_Grade,
               profile.WeaponGroup_Total_Buff_SG);
    MendWeapon(WGT_MG, profile.MG_Weapon_Type, profile.MG_Weapon_Level, profile.MG_Weapon_Grade,
               profile.WeaponGroup_Total_Buff_MG);
}

}  // namespace

rooms::Properties ToProperties(const ENEMY_INIT_DATA& profile) {
    rooms::Properties properties;
    ForEachProperty(profile, [&]<class Field>(const char* key, const Field& field) {
        properties[key] = static_cast<Wire<Field>>(field);
    });
    return properties;
}

ENEMY_INIT_DATA FromProperties(const rooms::Properties& properties) {
    ENEMY_INIT_DATA profile;
    // The nickname's key stands for the whole profile: without it the other properties are
    // ignored, even if present, and Mend works on the defaults.
    if (properties.contains("Char_NickName")) {
        ForEachProperty(profile, [&]<class Field>(const char* key, Field& field) {
            const auto entry = properties.find(key);
            // A float under Char_Level, for example, yields null here, and the field keeps its
            // default.
            const auto* value = entry == properties.end() ? nullptr : std::get_if<Wire<Field>>(&entry->second);
            // An enum may hold a number outside its members from here until Mend has run.
            if (value) field = static_cast<Field>(*value);
        });
    }
    Mend(profile);
    return profile;
}

std::string PlainName(std::string_view name) {
    std::u32string letters = ui::DecodeUtf8(name);
    // Dropped characters go before the cut, so they use up none of the 16 places: "<b>Al" becomes
    // "bAl". Cutting decoded letters instead of bytes cannot split a UTF-8 sequence.
    std::erase_if(letters, [](char32_t letter) { return letter < U' ' || letter == U'<' || letter == U'>'; });
    return ui::EncodeUtf8(letters.substr(0, LongestName));
}
