#pragma once

#include "data/table.h"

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
    static auto References() { return std::tuple{Names<cReward>(&cPlayer_Lv::RewardIDX)}; }
};

struct cPlayerTable {
    Table<cPlayer_Lv> Player_Lv;
    FIELDS(Player_Lv)
};

/// The Player group of the game's tables, read from its sheets with the others on first use.
const cPlayerTable& PlayerTable();

}  // namespace nDataTables
