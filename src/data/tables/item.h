#pragma once

#include "data/table.h"
#include "data/tables/item_rows.h"

namespace nDataTables {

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
