#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace nDataTables {

struct cReward;

/// A player level.
struct cPlayer_Lv {
    int PlayerLV = 0;
    int NeedEXP = 0;  ///< 0 at the top level.
    int MaxEnergy = 0;
    int RewardIDX = 0;  ///< Paid on reaching this level.
    FIELDS(PlayerLV, NeedEXP, MaxEnergy, RewardIDX)

    auto Key() const { return std::tie(PlayerLV); }
    static auto References();
};

}  // namespace nDataTables
