// The look-ups that the table groups offer beyond their rows.

#include "data/enums/items.h"
#include "data/tables/character.h"
#include "data/tables/item.h"
#include "data/tables/reward.h"
#include "data/tables/shop_rows.h"
#include "data/tables/weapon.h"
#include "engine/scene/time.h"

namespace nDataTables {
namespace {

/// The first grade that costs nothing to leave; failing that, the last.
template <class Row>
int TopGrade(const std::vector<const Row*>& grades, int Row::*pieces, int Row::*money) {
    // Stays 0 when the rarity has no grade rows.
    int top = 0;
    for (const Row* row : grades) {
        // Set before the cost test, so the free row itself is the answer: grades 1, 2 and 3 with
        // only 3 free give 3. A row that still needs pieces or money does not stop the walk, which
        // relies on the rows coming in ascending grade.
        top = row->Grade;
        if (row->*pieces <= 0 && row->*money <= 0) break;
    }
    return top;
}

}  // namespace

int cCharacterTable::GetMaxGrade(eCharacterRarityType type) const {
    return TopGrade(Character_Grade.All(type), &cCharacter_Grade::NeedPieceItemValue,
                    &cCharacter_Grade::NeedMoneyValue);
}

int cWeaponTable::GetMaxGrade(eWeaponRarityType type) const {
    return TopGrade(Weapon_Grade.All(type), &cWeapon_Grade::PieceItemTypeValue, &cWeapon_Grade::MoneyValue);
}

// Null when the goods have no mapping row, so callers must check.
const cItem* cItemTable::GetGoodsRepItem(const cShop_Goods& goods) const {
    const cGoodsItemMapping* first = GoodsItemMapping.Find(goods.GoodsType);
    return first ? Item.Find(first->ItemType) : nullptr;
}

std::vector<cRewardData> cRewardTable::GetRewardList(int idx) const {
    const cReward* row = Reward.Find(idx);
    if (!row) return {};
    std::vector<cRewardData> rewards = {{row->RewardItem1, row->RewardItem1Count},
                                        {row->RewardItem2, row->RewardItem2Count},
                                        {row->RewardItem3, row->RewardItem3Count},
                                        {row->RewardItem4, row->RewardItem4Count},
                                        {row->RewardItem5, row->RewardItem5Count}};
    // Unused slots hold IT_None. Only the type is tested, so a real item with a count of 0 stays;
    // the rest keep their slot order.
    std::erase_if(rewards, [](const cRewardData& reward) { return reward.ItemType == eItemType::IT_None; });
    return rewards;
}

std::vector<cRewardData> cRewardTable::GetRandomRewardList(int idx) const {
    std::vector<cRewardData> rewards;
    for (const cReward_Random* row : Reward_Random.All(idx)) {
        // Rolled afresh for each row, so one call may give several rewards or none.
        const float roll = engine::Random().Value();
        // Without the test against 0, a roll of exactly 0 would grant a row that has no chance.
        // With a chance of 0.25, a roll of 0.2 wins and 0.3 does not.
        if (row->ItemChance > 0 && roll <= row->ItemChance) rewards.emplace_back(row->ItemType, row->ItemCount);
    }
    return rewards;
}

std::vector<cRewardData> cRewardTable::GetCustomRewardList(int idx) const {
    std::vector<cRewardData> rewards;
    // No roll and no filter: IT_None rows are kept here, unlike in GetRewardList.
    for (const cReward_Custom* row : Reward_Custom.All(idx)) rewards.emplace_back(row->ItemType, row->ItemCount);
    return rewards;
}

}  // namespace nDataTables
