#include "data/game_const.h"
#include "data/tables/character.h"
#include "data/tables/item.h"
#include "data/tables/weapon.h"
#include "game/game_manager.h"
#include "game/save/saturating.h"

using enum eItemType;

namespace {

/// What the grade-ups from `grade` on cost in pieces.
template <class Row>
int PiecesFromGrade(const std::vector<const Row*>& grades, int Row::*pieces, int grade) {
    int total = 0;
    for (const Row* row : grades) {
        if (row->Grade >= grade) total += row->*pieces;
    }
    return total;
}

}  // namespace

void GameManager::AddItem(eItemType type, int amount) {
    GameData.AddItem(type, amount);
    if (type == IT_Energy && GameData.Energy() >= GameData.PlayerData.MaxEnergy) GameData.EnergyChargeTime = LocalNow();
    Broadcast(GameConst::OnChangeItem, type);
    UAT_GetItemCount(type, amount);
    SaveGameData();
}

void GameManager::AddItems(const RewardList& rewards) {
    for (const cRewardData& reward : rewards) AddItem(reward);
}

bool GameManager::UseItem(eItemType type, int amount) {
    return GameData.isFriendMatch || UseItem(eCharacterType::CT_None, type, amount);
}

bool GameManager::UseItem(eCharacterType character, eItemType type, int amount) {
    if (!CheckItem(type, amount)) return false;
    const auto isEnergyFull = [this] { return GameData.Energy() >= GameData.PlayerData.MaxEnergy; };
    const bool wasFull = isEnergyFull();
    GameData.SubItem(type, amount);
    if (wasFull && !isEnergyFull()) {
        GameData.EnergyChargeTime = LocalNow() + std::chrono::seconds(GameConst::ENERGY_RECOVERSEC);
    }
    UAT_UseItem(character, type, amount);
    Broadcast(GameConst::OnChangeItem, type);
    SaveGameData();
    return true;
}

int GameManager::GetTotalWeaponPieceItem(eItemType piece) const {
    const cWeaponTable& tables = WeaponTable();
    const cWeapon_Attribute* row = tables.Weapon_Attribute.FindBy(&cWeapon_Attribute::PieceItemType, piece);
    if (!row) return 0;
    const cWeaponData* owned = GameData.WeaponDic.Find(row->WeaponType);
    return (owned ? 0 : row->NeedPieceItemTypeValue) + PiecesFromGrade(tables.Weapon_Grade.All(row->WeaponRarityType),
                                                                       &cWeapon_Grade::PieceItemTypeValue,
                                                                       owned ? owned->Grade : 1);
}

int GameManager::GetTotalCharacterPieceItem(eItemType piece) const {
    const cCharacterTable& tables = CharacterTable();
    const cCharacter_Attribute* row = tables.Character_Attribute.FindBy(&cCharacter_Attribute::PieceItemType, piece);
    if (!row) return 0;
    const cCharData* owned = GameData.CharDic.Find(row->CharacterType);
    return (owned ? 0 : row->NeedPieceItemTypeValue) +
           PiecesFromGrade(tables.Character_Grade.All(row->CharacterRarityType), &cCharacter_Grade::NeedPieceItemValue,
                           owned ? owned->Grade : 1);
}

int GameManager::SurplusPieces(eItemGroupType group, eItemType item, int amount) const {
    const auto beyond = [&](int useful) { return std::max(0, SaturatingAdd(GetItemAmount(item), amount) - useful); };
    switch (group) {
        case eItemGroupType::IGT_CharacterPiece: return beyond(GetTotalCharacterPieceItem(item));
        case eItemGroupType::IGT_WeaponPiece: return beyond(GetTotalWeaponPieceItem(item));
        default: return 0;
    }
}

int GameManager::GetExchangeItemAmount(const RewardList& needItemList) const {
    float gold = 0;
    for (const cRewardData& need : needItemList) {
        if (need.Amount > 0) gold += ItemTable().Item.Get(need.ItemType).Gold * static_cast<float>(need.Amount);
    }
    return static_cast<int>(std::ceil(gold));
}
