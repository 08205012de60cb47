#pragma once

// What GameManager hands out or keeps for the run, beside the saved game.

#include <string>

#include "data/reward_data.h"
#include "engine/core/reflect.h"

namespace nDataTables {
ENUM_DECLARATION(eEffectDisplayType)
ENUM_DECLARATION(eItemGroupType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eWeaponRarityType)
}  // namespace nDataTables
using namespace nDataTables;

/// One result of a draw. Amount is what was granted: OrigAmount less the pieces that turned into mileage, which can
/// make it negative.
struct cDrawData : cRewardData {
    int Idx = 0;
    eItemGroupType ItemGroup{};
    eWeaponRarityType RarityType{};
    int Mileage = 0;
    int OrigAmount = 0;
    eEffectDisplayType EffectType{};
    bool isFound = false;
};

/// The item chosen for one slot of a custom package.
struct cCustomPackageSlotRecord {
    int GoodsIdx = 0;
    int SlotIdx = 0;
    eItemType ItemType{};
    int Amount = 0;
};

/// One entry of the leaderboard, as the service sent it: trust none of it.
struct cRankingInfo {
    std::string userId;  ///< Compare with GameManager::GetBoardId().
    double score = 0;
    int rank = 0;  ///< 0 or less: not ranked.
    int preRank = 0;
    std::string extra;  ///< Two letters of country, four digits of wins, then the name.
};
