#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eGoodsSaleType)
ENUM_DECLARATION(eGoodsType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(ePackageRewardType)
ENUM_DECLARATION(eQuestCategoryType)
ENUM_DECLARATION(eRecordDataType)
ENUM_DECLARATION(eShopType)

struct cGoodsItemMapping;
struct cItem;
struct cPackage_Category;
struct cQuest_Attribute;
struct cShopMapping;
struct cShop_Goods;

/// An item that a package slot can hold.
struct cCustomPackage_ItemListGroup {
    int ItemListGroupIDX = 0;
    eItemType ItemType{};
    int ItemAmount = 0;
    FIELDS(ItemListGroupIDX, ItemType, ItemAmount)

    auto Key() const { return std::tie(ItemListGroupIDX, ItemType); }
    static auto References();
};

/// A slot of a pick-your-own package.
struct cCustomPackage_Slot {
    int GoodsIDX = 0;
    int SlotIDX = 0;
    bool UseCustom = false;  ///< False: the slot always holds its list's first item.
    bool UseWeaponSlot = false;
    int ItemListGroupIDX = 0;
    int Explain = 0;
    FIELDS(GoodsIDX, SlotIDX, UseCustom, UseWeaponSlot, ItemListGroupIDX, Explain)

    auto Key() const { return std::tie(GoodsIDX, SlotIDX); }
    static auto References();
};

/// The store product behind a real-money goods.
struct cIAP_List {
    int GoodsIDX = 0;
    std::string MainstorePID;
    std::string AppstorePID;
    std::string AltstorePID;
    bool IsNonConsumable = false;
    std::string BasicPrice;  ///< Shown until the store reports its own.
    FIELDS(GoodsIDX, MainstorePID, AppstorePID, AltstorePID, IsNonConsumable, BasicPrice)

    auto Key() const { return std::tie(GoodsIDX); }
    static auto References();
};

/// How a package is presented.
struct cPackage_Attribute {
    int GoodsIDX = 0;
    int PackageCategoryIDX = 0;
    ePackageRewardType PackageRewardType{};
    int TabName = 0;
    std::string PackagePrefabName;
    std::string BackGroundImg;
    std::string PackageImg1;
    std::string PackageImg2;  ///< Empty: hidden.
    eQuestCategoryType QuestCategoryType{};
    int ProgressInfo = 0;
    int Tip = 0;
    int RecommendOrder = 0;          ///< 0: never recommended.
    int DisplayRepeatCycle_Day = 0;  ///< 0: no countdown.
    FIELDS(GoodsIDX, PackageCategoryIDX, PackageRewardType, TabName, PackagePrefabName, BackGroundImg, PackageImg1,
           PackageImg2, QuestCategoryType, ProgressInfo, Tip, RecommendOrder, DisplayRepeatCycle_Day)

    auto Key() const { return std::tie(GoodsIDX); }
    static auto References();
};

/// A tab of the package menu.
struct cPackage_Category {
    int PackageCategoryIDX = 0;
    int CategoryName = 0;
    FIELDS(PackageCategoryIDX, CategoryName)

    auto Key() const { return std::tie(PackageCategoryIDX); }
};

/// The two quest tracks of the battle pass.
struct cPassSystem_Attribute {
    int GoodsIDX = 0;
    eQuestCategoryType FreeQuestCategoryType{};
    eQuestCategoryType PaidQuestCategoryType{};
    FIELDS(GoodsIDX, FreeQuestCategoryType, PaidQuestCategoryType)

    auto Key() const { return std::tie(GoodsIDX); }
    static auto References();
};

/// An offer in a shop.
struct cShop_Goods {
    int GoodsIDX = 0;
    eGoodsType GoodsType{};
    eShopType ShopType{};
    eGoodsSaleType GoodsSaleType{};
    eItemType ItemType{};  ///< What it is paid with.
    int Price = 0;
    int BuyLimitCount = 0;  ///< 0: unlimited.
    int RepurchaseDelaySec = 0;
    bool IsLimitCountReset = false;  ///< The limit is per day.
    eRecordDataType DisplayConditionType{};
    int DisplayConditionMinValue = 0;
    int DisplayConditionMaxValue = 0;
    int DiscountRate = 0;
    int GoodsName = 0;  ///< Key in "goods".
    int Description = 0;
    std::string GoodsImg;  ///< Empty: the picture of its first item.
    bool UseFirstPurchaseBonus = false;
    FIELDS(GoodsIDX, GoodsType, ShopType, GoodsSaleType, ItemType, Price, BuyLimitCount, RepurchaseDelaySec,
           IsLimitCountReset, DisplayConditionType, DisplayConditionMinValue, DisplayConditionMaxValue, DiscountRate,
           GoodsName, Description, GoodsImg, UseFirstPurchaseBonus)

    auto Key() const { return std::tie(GoodsIDX); }
    static auto References();
};

/// A shop's name, as a key in "name".
struct cShopMapping {
    eShopType ShopType{};
    int ShopName = 0;
    FIELDS(ShopType, ShopName)

    auto Key() const { return std::tie(ShopType); }
};

}  // namespace nDataTables
