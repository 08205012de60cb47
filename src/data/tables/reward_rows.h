#pragma once

#include <string>
#include <tuple>
#include <vector>
#include "data/reward_data.h"

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eItemType)

struct cItem;

/// A fixed reward of up to five items.
struct cReward {
    int RewardIDX = 0;
    std::string GetRewardContentType;  ///< A note for the designer.
    eItemType RewardItem1{};
    int RewardItem1Count = 0;
    eItemType RewardItem2{};
    int RewardItem2Count = 0;
    eItemType RewardItem3{};
    int RewardItem3Count = 0;
    eItemType RewardItem4{};
    int RewardItem4Count = 0;
    eItemType RewardItem5{};
    int RewardItem5Count = 0;
    FIELDS(RewardIDX, GetRewardContentType, RewardItem1, RewardItem1Count, RewardItem2, RewardItem2Count, RewardItem3,
           RewardItem3Count, RewardItem4, RewardItem4Count, RewardItem5, RewardItem5Count)

    auto Key() const { return std::tie(RewardIDX); }
    static auto References();
};

/// One of the rewards that the player may choose from.
struct cReward_Custom {
    int CustomRewardIDX = 0;
    std::string GetRewardContentType;
    eItemType ItemType{};
    int ItemCount = 0;
    FIELDS(CustomRewardIDX, GetRewardContentType, ItemType, ItemCount)

    auto Key() const { return std::tie(CustomRewardIDX, ItemType); }
    static auto References();
};

/// A reward that is rolled on its own.
struct cReward_Random {
    int RandomRewardIDX = 0;
    std::string GetRewardContentType;
    eItemType ItemType{};
    int ItemCount = 0;
    float ItemChance = 0;  ///< From 0 to 1.
    FIELDS(RandomRewardIDX, GetRewardContentType, ItemType, ItemCount, ItemChance)

    auto Key() const { return std::tie(RandomRewardIDX); }
    static auto References();
};

}  // namespace nDataTables
