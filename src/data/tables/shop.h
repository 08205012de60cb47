#pragma once

#include "data/table.h"
#include "data/tables/shop_rows.h"

namespace nDataTables {

struct cShopTable {
    Table<cCustomPackage_ItemListGroup> CustomPackage_ItemListGroup;
    Table<cCustomPackage_Slot> CustomPackage_Slot;
    Table<cIAP_List> IAP_List;
    Table<cPackage_Attribute> Package_Attribute;
    Table<cPackage_Category> Package_Category;
    Table<cPassSystem_Attribute> PassSystem_Attribute;
    Table<cShop_Goods> Shop_Goods;
    Table<cShopMapping> ShopMapping;
    FIELDS(CustomPackage_ItemListGroup, CustomPackage_Slot, IAP_List, Package_Attribute, Package_Category,
           PassSystem_Attribute, Shop_Goods, ShopMapping)
};

/// The Shop group of the game's tables, read from its sheets with the others on first use.
const cShopTable& ShopTable();

}  // namespace nDataTables
