#pragma once

#include "data/table.h"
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
    static auto References() { return std::tuple{Names<cItem>(&cGoodsItemMapping::ItemType).OrNone()}; }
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
    static auto References() {
        return std::tuple{NamesText("goods", &cItem::ItemName), NamesText("goods", &cItem::ItemDescription)};
    }
};

struct cItemTable {
    Table<cGoodsItemMapping> GoodsItemMapping;
    Table<cItem> Item;
    FIELDS(GoodsItemMapping, Item)

    /// The item that stands for a goods: the first one it contains. Null when there is none.
    const cItem* GetGoodsRepItem(const cShop_Goods& goods) const;
};

/// The Item group of the game's tables, read from its sheets with the others on first use.
const cItemTable& ItemTable();

}  // namespace nDataTables
