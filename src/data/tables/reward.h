#pragma once

#include "data/table.h"
#include "data/tables/reward_rows.h"

namespace nDataTables {

struct cRewardTable {
    Table<cReward> Reward;
    Table<cReward_Custom> Reward_Custom;
    Table<cReward_Random> Reward_Random;
    FIELDS(Reward, Reward_Custom, Reward_Random)

    /// The filled slots of a Reward row. Like the two below, empty for an unknown index.
    std::vector<cRewardData> GetRewardList(int idx) const;
    /// Rolls every Reward_Random row of the index on its own.
    std::vector<cRewardData> GetRandomRewardList(int idx) const;
    /// All the Reward_Custom rows of the index.
    std::vector<cRewardData> GetCustomRewardList(int idx) const;
};

/// The Reward group of the game's tables, read from its sheets with the others on first use.
const cRewardTable& RewardTable();

}  // namespace nDataTables
