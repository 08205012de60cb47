/*
 * Builds a new saved game from the tables, prepares a loaded one, and keeps its items, counters
 * and lists. The enciphered text _Inventory is the inventory that counts: AddItem and SubItem
 * decipher it into the working copy, change that and encipher it again, while GetItemAmount reads
 * the working copy alone. After a load, CalcStatus must run before the record is used, since
 * neither the working copy nor the derived figures are there until then. Records in lists are
 * found by a key and, apart from attendance, appended when missing.
 */
#include "game/save/game_data.h"

#include "data/enums/items.h"
#include "data/enums/online.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/init.h"
#include "data/tables/shop_rows.h"
#include "data/tables/weapon.h"
#include "engine/core/text_format.h"
#include "engine/scene/time.h"
#include "foundation/app_data.h"
#include "game/save/counters.h"
#include "game/save/encryption_tools.h"
#include "game/save/saturating.h"

using enum eRecordDataType;
using enum eWeaponGroupType;
using enum eWeaponType;

namespace {

// Stays within the four places that the name's format provides.
constexpr int HighestNameNumber = 9999;

// `fresh` supplies both the key to look for and the starting state; when a record is found,
// `fresh` is dropped and the stored one stays as it is. The reference holds only until the list
// next grows, so don't keep it across another call.
template <class Record, class Key>
Record& FindOrAppend(std::vector<Record>& records, Key Record::*key, Record fresh) {
    const auto found = std::ranges::find(records, fresh.*key, key);
    return found != records.end() ? *found : records.emplace_back(std::move(fresh));
}

}  // namespace

eWeaponType FirstWeaponOf(eWeaponGroupType group) {
    switch (group) {
        case WGT_SG: return WT_SG1;
        case WGT_MG: return WT_MG1;
        case WGT_MNG: return WT_MNG1;
        case WGT_AT: return WT_AT1;
        // WGT_AR ends here, and so does any group not listed above.
        default: return WT_AR1;
    }
}

// Creates the slots themselves, all empty: three main groups for each of the first two loadouts,
// two others for defense. PVPWeapon copies PVEWeapon, which works because PVEWeapon is declared
// before it and so is initialized first.
cGameData::cGameData()
    : PVEWeapon{{WGT_AR, WT_None}, {WGT_SG, WT_None}, {WGT_MG, WT_None}},
      PVPWeapon(PVEWeapon),
      PVPMainWeaponGroupType(eWeaponGroupType::WGT_AR),
      DEFWeapon{{WGT_MNG, WT_None}, {WGT_AT, WT_None}},
      PVPTierType(eBattleModeTierType::BMTT_1),
      UpdateCheck(AppData::GameVersion) {}

int cGameData::Energy() const {
    return GetItemAmount(eItemType::IT_Energy);
}

int cGameData::PVPTicket() const {
    return GetItemAmount(eItemType::IT_PvpPlay_Ticket);
}

void cGameData::Init() {
    PlayerData.Name = engine::Format("Vorrin{0:000#}", engine::Random().Range(1, HighestNameNumber + 1));
    PlayerData.CalcStatus();
    CreatedTime = LocalNow();
    BackupTime = GameConst::StandardTime;
    SetRecordData(RDT_PlayerLv, 1);
    InitCharacters();
    InitWeapons();
    SetRecordData(RDT_Battle_MaxTier, 1);
    SetRecordData(RDT_Battle_MaxTrophy, 0);

    // Written straight into the working copy and stored once after the loop. Without
    // StoreInventory the amounts would be lost, as the next AddItem or SubItem reloads from the
    // text.
    for (const cInit_Item& row : InitTable().Init_Item) Inventory[row.ItemType] = row.ItemAmount;
    StoreInventory();

    MainQuestChapterIdx = 1;
    SetRecordData(RDT_Scenario_MaxClearStage, 0);
    // No stage cleared yet: the first one is 1001, so the base itself stands for none.
    SetRecordData(RDT_Defense_MaxClearStage, DefenseStageBase);
}

void cGameData::InitCharacters() {
    for (const cInit_Character& row : InitTable().Init_Character) {
        cCharData& character = CharDic[row.CharacterType] = cCharData(row.CharacterType);
        // Must precede the counting, because it can lower Level to what the grade allows.
        character.CalcStatus();
        CountCharacter(*this, character, character.Level);
        // The three flags are independent, so one character can fill all three places; if several
        // rows claim the same place, the last one wins.
        if (row.IsEquipSlot_PVE) PVECharType = row.CharacterType;
        if (row.IsEquipSlot_PVP) PVPCharType = row.CharacterType;
        if (row.IsEquipSlot_DEFENSE) DEFCharType = row.CharacterType;
    }
}

void cGameData::InitWeapons() {
    for (const cInit_Weapon& row : InitTable().Init_Weapon) {
        cWeaponData& weapon = WeaponDic[row.WeaponType] = cWeaponData(row.WeaponType);
        // Sets Attribute, through which the lines below find the weapon's slot. DEFWeapon is not
        // touched here and keeps its empty slots.
        weapon.CalcStatus();
        CountWeapon(*this, WeaponsObtained, weapon);
        if (row.IsEquipSlot_PVE) PVEWeapon[weapon.Attribute->WeaponGroupType] = row.WeaponType;
        if (row.IsEquipSlot_PVP) PVPWeapon[weapon.Attribute->WeaponGroupType] = row.WeaponType;
    }
}

void cGameData::CalcStatus() {
    // Comes first because it may add weapons to WeaponDic, and the loop below has to derive their
    // figures too.
    Migration();
    PlayerData.CalcStatus();
    for (auto& [type, character] : CharDic) character.CalcStatus();
    for (auto& [type, weapon] : WeaponDic) weapon.CalcStatus();
    LoadInventory();
}

void cGameData::Migration() {
    for (Loadout* loadout : {&PVEWeapon, &PVPWeapon, &DEFWeapon}) {
        for (auto& [group, weapon] : *loadout) {
            // Empty slots and weapons the table still holds stay as they are.
            if (weapon == WT_None || WeaponTable().Weapon_Attribute.Find(weapon)) continue;
            weapon = FirstWeaponOf(group);
            // If the player already owns the substitute, its level and grade are kept. The weapon
            // that was replaced stays in WeaponDic, where its own CalcStatus marks it unusable.
            if (!WeaponDic.contains(weapon)) WeaponDic[weapon] = cWeaponData(weapon);
        }
    }
}

// ---- Counters

int cGameData::GetRecordData(eRecordDataType type) const {
    const auto counter = DataRecord.find(type);
    return counter == DataRecord.end() ? 0 : counter->second;
}

void cGameData::SetRecordData(eRecordDataType type, int count) {
    DataRecord[type] = count;
}

void cGameData::AddRecordData(eRecordDataType type, int count) {
    SetRecordData(type, SaturatingAdd(GetRecordData(type), count));
}

// ---- Inventory

int cGameData::GetItemAmount(eItemType type) const {
    const int* amount = Inventory.Find(type);
    return amount ? *amount : 0;
}

void cGameData::AddItem(eItemType type, int amount) {
    if (type == eItemType::IT_None) return;
    // Starts from the stored text, so a change made only to the working copy does not survive this
    // call.
    LoadInventory();
    Inventory[type] = SaturatingAdd(GetItemAmount(type), amount);
    StoreInventory();
}

bool cGameData::SubItem(eItemType type, int amount) {
    if (type == eItemType::IT_None) return false;
    LoadInventory();
    // Tested before anything is taken: with 30 held, a request for 50 is refused, and one for 30
    // leaves an entry of 0.
    if (GetItemAmount(type) < amount) return false;
    Inventory[type] -= amount;
    StoreInventory();
    return true;
}

ItemAmounts cGameData::GetInventory() const {
    return EncryptionTools::Decrypt<ItemAmounts>(_Inventory).value_or(ItemAmounts());
}

// Reads the same way as GetInventory, whose empty result alone does not tell an empty inventory
// from an unreadable one.
bool cGameData::IsInventoryReadable() const {
    return EncryptionTools::Decrypt<ItemAmounts>(_Inventory).has_value();
}

bool cGameData::RepairInventory(std::vector<std::string>& repairs) {
    // A list of its own shows whether this inventory needed repair, whatever `repairs` already
    // holds. With no repair the text is not rewritten.
    std::vector<std::string> own;
    const std::optional<ItemAmounts> read = EncryptionTools::Decrypt<ItemAmounts>(_Inventory, own);
    if (!read) return false;
    if (own.empty()) return true;
    for (const std::string& repair : own) repairs.push_back("_Inventory." + repair);
    Inventory = *read;
    // Puts the repaired amounts into the text as well; otherwise the next load of the inventory
    // would meet the old ones again.
    StoreInventory();
    return true;
}

void cGameData::ReplaceInventory(const cGameData* earlier, std::vector<std::string>& repairs) {
    // Repairs made inside the earlier inventory are not passed on; the caller gets the single line
    // below. `earlier` may be null.
    std::vector<std::string> ignored;
    std::optional<ItemAmounts> taken;
    if (earlier) taken = EncryptionTools::Decrypt<ItemAmounts>(earlier->_Inventory, ignored);
    repairs.push_back(taken ? "_Inventory: cannot be read; the one saved before it is taken"
                            : "_Inventory: cannot be read, nor any saved before it; it begins empty");
    Inventory = taken.value_or(ItemAmounts());
    StoreInventory();
}

void cGameData::LoadInventory() {
    Inventory = GetInventory();
}

void cGameData::StoreInventory() {
    std::string text = EncryptionTools::Encrypt(Inventory);
    // If enciphering fails, the last good text stays. The working copy is then ahead of it, until
    // the next LoadInventory drops the change.
    if (!text.empty()) _Inventory = std::move(text);
}

// ---- Equipment and listed records

const cWeaponData* cGameData::Equipped(const Loadout& loadout, eWeaponGroupType group) const {
    const eWeaponType* weapon = loadout.Find(group);
    // Null in three cases: the loadout has no such group, its slot is empty, or the weapon named
    // there is not owned.
    return weapon && *weapon != WT_None ? WeaponDic.Find(*weapon) : nullptr;
}

cGoodsRecord& cGameData::GoodsRecordOf(const cShop_Goods& goods) {
    return FindOrAppend(
        GoodsBuyRecord, &cGoodsRecord::Idx,
        {.Idx = goods.GoodsIDX, .IsCountReset = goods.IsLimitCountReset, .RePurchaseTime = GameConst::StandardTime});
}

cDrawRecord& cGameData::DrawRecordOf(eDrawSystemType type) {
    return FindOrAppend(DrawRecord, &cDrawRecord::DrawType, {.DrawType = type, .ReDrawTime = LocalNow()});
}

cAreaRewardRecord& cGameData::AreaRewardRecordOf(int area) {
    return FindOrAppend(AreaRewardRecord, &cAreaRewardRecord::AreaIdx,
                        {.AreaIdx = area, .Receive = std::vector<bool>(cAreaRewardRecord::SlotCount)});
}

cQuestCompleteRecord& cGameData::ChapterRecordOf(int chapter) {
    return FindOrAppend(MainQuestCompleteRecord, &cQuestCompleteRecord::ChapterIdx, {.ChapterIdx = chapter});
}

cAttendanceRecord* cGameData::FindAttendanceRecord(eAttendanceType type) {
    // Unlike the look-ups above, this appends nothing. The pointer holds only until
    // AttendanceRecord changes its size.
    const auto found = std::ranges::find(AttendanceRecord, type, &cAttendanceRecord::AttType);
    return found == AttendanceRecord.end() ? nullptr : &*found;
}

// ---- Attendance

bool cAttendanceRecord::isAllCheck() const {
    // An empty list counts as all checked, and likewise as all received below.
    return std::ranges::all_of(AttList, &cPurposeData::isClear);
}

bool cAttendanceRecord::isAllReceive() const {
    return std::ranges::all_of(AttList, &cPurposeData::isReceived);
}
