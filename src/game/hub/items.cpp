/*
 * Adds, spends and values the player's items. Gains and spends through GameEconomy change the
 * saved amounts, broadcast the change, report it and save; they also keep the energy recharge time
 * in step with the amount of energy. The piece totals tell how many pieces of a weapon or
 * character can still be used, and SurplusPieces compares them with the stock so that draws and
 * shop goods can turn the rest into mileage. GameManager's methods at the end only forward to this
 * part.
 */
#include "data/enums/items.h"
#include "data/enums/characters.h"
#include "data/game_const.h"
#include "data/tables/character.h"
#include "data/tables/item.h"
#include "data/tables/weapon.h"
#include "game/economy.h"
#include "game/game_manager.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saturating.h"

using enum eItemType;

namespace {

/// What the grade-ups from `grade` on cost in pieces.
template <class Row>
int PiecesFromGrade(const std::vector<const Row*>& grades, int Row::*pieces, int grade) {
    int total = 0;
    for (const Row* row : grades) {
        // The row of the current grade holds the price of the next step, so it is included. With
        // costs 10, 20 and 30 for grades 1 to 3, starting from grade 2 gives 50.
        if (row->Grade >= grade) total += row->*pieces;
    }
    return total;
}

}  // namespace

int GameEconomy::GetItemAmount(eItemType type) const {
    return Hub.GameData.GetItemAmount(type);
}

void GameEconomy::AddItem(eItemType type, int amount) {
    cGameData& game = Hub.GameData;
    game.AddItem(type, amount);
    // At full energy the recharge time is moved up to now, so no old time is left standing;
    // UseItem starts a new interval when the energy drops below full.
    if (type == IT_Energy && game.Energy() >= game.PlayerData.MaxEnergy) game.EnergyChargeTime = LocalNow();
    Hub.Broadcast(GameConst::OnChangeItem, type);
    Hub.ReportPart->UAT_GetItemCount(type, amount);
    Hub.SaveGameData();
}

void GameEconomy::AddItems(const RewardList& rewards) {
    for (const cRewardData& reward : rewards) AddItem(reward);
}

bool GameEconomy::UseItem(eItemType type, int amount) {
    // In a friend match each spend succeeds without a check and nothing is taken. The overload
    // with a character has no such exception.
    return Hub.GameData.isFriendMatch || UseItem(eCharacterType::CT_None, type, amount);
}

bool GameEconomy::UseItem(eCharacterType character, eItemType type, int amount) {
    // Checked before anything changes, so a refused spend leaves the amounts, the recharge time
    // and the reports alone.
    if (!CheckItem(type, amount)) return false;
    cGameData& game = Hub.GameData;
    const auto isEnergyFull = [&game] { return game.Energy() >= game.PlayerData.MaxEnergy; };
    const bool wasFull = isEnergyFull();
    game.SubItem(type, amount);
    // A new interval starts only when this spend takes the energy from full to below full. With a
    // maximum of 30, going from 30 to 25 starts it, while going on to 20 leaves the running
    // interval alone.
    if (wasFull && !isEnergyFull()) {
        game.EnergyChargeTime = LocalNow() + std::chrono::seconds(GameConst::ENERGY_RECOVERSEC);
    }
    Hub.ReportPart->UAT_UseItem(character, type, amount);
    Hub.Broadcast(GameConst::OnChangeItem, type);
    Hub.SaveGameData();
    return true;
}

int GameEconomy::GetTotalWeaponPieceItem(eItemType piece) const {
    const cWeaponTable& tables = WeaponTable();
    const cWeapon_Attribute* row = tables.Weapon_Attribute.FindBy(&cWeapon_Attribute::PieceItemType, piece);
    if (!row) return 0;
    const cWeaponData* owned = Hub.GameData.WeaponDic.Find(row->WeaponType);
    // An unowned weapon needs its unlocking pieces plus the grade-ups from grade 1; an owned one
    // only those from its present grade. With 10 to unlock and grade costs of 20 and 30, that is
    // 60 when unowned and 30 at grade 2.
    return (owned ? 0 : row->NeedPieceItemTypeValue) + PiecesFromGrade(tables.Weapon_Grade.All(row->WeaponRarityType),
                                                                       &cWeapon_Grade::PieceItemTypeValue,
                                                                       owned ? owned->Grade : 1);
}

int GameEconomy::GetTotalCharacterPieceItem(eItemType piece) const {
    const cCharacterTable& tables = CharacterTable();
    const cCharacter_Attribute* row = tables.Character_Attribute.FindBy(&cCharacter_Attribute::PieceItemType, piece);
    // Zero means that no character uses this piece, and SurplusPieces then finds no use for it.
    if (!row) return 0;
    const cCharData* owned = Hub.GameData.CharDic.Find(row->CharacterType);
    return (owned ? 0 : row->NeedPieceItemTypeValue) +
           PiecesFromGrade(tables.Character_Grade.All(row->CharacterRarityType), &cCharacter_Grade::NeedPieceItemValue,
                           owned ? owned->Grade : 1);
}

int GameEconomy::SurplusPieces(eItemGroupType group, eItemType item, int amount) const {
    // Holding 8 and receiving 5 when 10 are useful leaves 3 over. The saturating sum keeps a huge
    // amount from wrapping to a negative one, which would hide the surplus.
    const auto beyond = [&](int useful) { return std::max(0, SaturatingAdd(GetItemAmount(item), amount) - useful); };
    switch (group) {
        case eItemGroupType::IGT_CharacterPiece: return beyond(GetTotalCharacterPieceItem(item));
        case eItemGroupType::IGT_WeaponPiece: return beyond(GetTotalWeaponPieceItem(item));
        // Items other than pieces have no ceiling here and never count as surplus.
        default: return 0;
    }
}

int GameEconomy::GetExchangeItemAmount(const RewardList& needItemList) const {
    float gold = 0;
    for (const cRewardData& need : needItemList) {
        // Needs of 0 or less are skipped, so that they cannot lower the price.
        if (need.Amount > 0) gold += ItemTable().Item.Get(need.ItemType).Gold * static_cast<float>(need.Amount);
    }
    // Rounded up once, on the sum: 1.5 and 0.25 gold make 1.75 and cost 2, where rounding each
    // would cost 3.
    return static_cast<int>(std::ceil(gold));
}

// GameManager's names for them.

int GameManager::GetItemAmount(eItemType type) const {
    return EconomyPart->GetItemAmount(type);
}

bool GameManager::CheckItem(eItemType type, int need) const {
    return EconomyPart->CheckItem(type, need);
}

void GameManager::AddItem(eItemType type, int amount) {
    EconomyPart->AddItem(type, amount);
}

void GameManager::AddItem(const cRewardData& reward) {
    EconomyPart->AddItem(reward);
}

void GameManager::AddItems(const RewardList& rewards) {
    EconomyPart->AddItems(rewards);
}

bool GameManager::UseItem(eItemType type, int amount) {
    return EconomyPart->UseItem(type, amount);
}

bool GameManager::UseItem(eCharacterType character, eItemType type, int amount) {
    return EconomyPart->UseItem(character, type, amount);
}

int GameManager::GetTotalWeaponPieceItem(eItemType piece) const {
    return EconomyPart->GetTotalWeaponPieceItem(piece);
}

int GameManager::GetTotalCharacterPieceItem(eItemType piece) const {
    return EconomyPart->GetTotalCharacterPieceItem(piece);
}

int GameManager::GetExchangeItemAmount(const RewardList& needItemList) const {
    return EconomyPart->GetExchangeItemAmount(needItemList);
}

GameEconomy& Economy() {
    return *GameManager::instance().EconomyPart;
}
