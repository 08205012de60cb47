#pragma once

#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eItemType)

/// An amount of one item: the unit of every reward, cost and grant.
struct cRewardData {
    cRewardData() = default;
    cRewardData(eItemType type, int amount) : ItemType(type), Amount(amount) {}
    bool operator==(const cRewardData&) const = default;

    eItemType ItemType{};
    int Amount = 0;
};

}  // namespace nDataTables

using RewardList = std::vector<nDataTables::cRewardData>;

using namespace nDataTables;
