#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eGoodsType)
ENUM_DECLARATION(eItemGroupType)
ENUM_DECLARATION(eItemType)

struct cItem;

struct cShop_Goods;

/// One of the items in a unit of goods. The first row stands for the whole.
struct cGoodsItemMapping {
    eGoodsType GoodsType{};
    eItemType ItemType{};
    int Amount = 0;
    bool UseHightlightEffect = false;
    FIELDS(GoodsType, ItemType, Amount, UseHightlightEffect)

    auto Key() const { return std::tie(GoodsType, ItemType); }
    static auto References();
};

/// An item or currency.
struct cItem {
    eItemType ItemType{};
    int ItemName = 0;  ///< Key in "goods".
    int ItemDescription = 0;
    std::string ItemImg;
    std::string LargeItemImg;
    std::string ItemBackGroundColorCode;
    std::string RarityImg;  ///< Empty: no frame.
    bool PuzzleIcon = false;
    int MileagePoint = 0;  ///< What a surplus piece is worth.
    eItemGroupType ItemGroupType{};
    float Gold = 0;  ///< Gold charged for each missing unit.
    FIELDS(ItemType, ItemName, ItemDescription, ItemImg, LargeItemImg, ItemBackGroundColorCode, RarityImg, PuzzleIcon,
           MileagePoint, ItemGroupType, Gold)

    auto Key() const { return std::tie(ItemType); }
    static auto References();
};

}  // namespace nDataTables
