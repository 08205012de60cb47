#pragma once

#include <vector>

#include "data/reward_data.h"
#include "engine/core/reflect.h"
#include "game/hub_records.h"

namespace nDataTables {
ENUM_DECLARATION(eCharacterType)
ENUM_DECLARATION(eItemGroupType)
ENUM_DECLARATION(eItemType)
}  // namespace nDataTables
using namespace nDataTables;

class GameManager;

/// GameManager's part for the economy: the money and items that the player holds, what he spends and earns, and the
/// offers that wait for him. Every change is counted for the quests, told to the screens and saved. GameManager has
/// these names too, and hands them on to this.
class GameEconomy {
public:
    explicit GameEconomy(GameManager& hub) : Hub(hub) {}

    int GetItemAmount(eItemType type) const;
    bool CheckItem(eItemType type, int need) const { return GetItemAmount(type) >= need; }
    void AddItem(eItemType type, int amount);
    void AddItem(const cRewardData& reward) { AddItem(reward.ItemType, reward.Amount); }
    void AddItems(const RewardList& rewards);
    /// False, and nothing is spent, when too little is held. Costs nothing during a friend match.
    bool UseItem(eItemType type, int amount);
    /// A spend on one character, which that character's counters and quests then count.
    bool UseItem(eCharacterType character, eItemType type, int amount);
    /// The pieces still of use for making the weapon or character and raising it to its top grade.
    int GetTotalWeaponPieceItem(eItemType piece) const;
    int GetTotalCharacterPieceItem(eItemType piece) const;
    /// The price of those items in gold.
    int GetExchangeItemAmount(const RewardList& needItemList) const;
    /// How many of `amount` more pieces would be of no use; it includes those held beyond use already.
    int SurplusPieces(eItemGroupType group, eItemType item, int amount) const;

    std::vector<cCustomPackageSlotRecord> CustomSlotRecords;
    cRewardData OfferwallReward;  ///< Waits to be collected; IT_None when nothing does.

private:
    GameManager& Hub;
};

/// The running game's.
GameEconomy& Economy();
