#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eDrawSystemRewardType)
ENUM_DECLARATION(eDrawSystemType)
ENUM_DECLARATION(eEffectDisplayType)
ENUM_DECLARATION(eItemGroupType)
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eRecordDataType)
ENUM_DECLARATION(eWeaponRarityType)

struct cDrawSystem;
struct cDrawSystem_GroupRate;
struct cItem;

/// One line of the odds that the player is shown.
struct cDraw_Display_Data {
    int DrawIDX = 0;
    std::string ItemRarityImage;
    int ItemRarity = 0;
    int ItemName = 0;  ///< Key in "name".
    int GetCount = 0;
    int ItemGroup = 0;
    float Chance = 0;  ///< Percent.
    int Name_Orderid = 0;
    FIELDS(DrawIDX, ItemRarityImage, ItemRarity, ItemName, GetCount, ItemGroup, Chance, Name_Orderid)

    auto Key() const { return std::tie(DrawIDX); }
    static auto References();
};

/// A level of a draw. The last row whose condition is met applies.
struct cDraw_Level {
    eDrawSystemType DrawSystemType{};
    int DrawLv = 0;
    int LvupConditionValue = 0;
    int DrawIDX = 0;  ///< The odds of this level.
    FIELDS(DrawSystemType, DrawLv, LvupConditionValue, DrawIDX)

    auto Key() const { return std::tie(DrawSystemType, DrawLv); }
    static auto References();
};

/// A draw and its price.
struct cDrawSystem {
    eDrawSystemType DrawSystemType{};
    int GoldAmount = 0;    ///< Charged when tickets are short.
    eItemType ItemType{};  ///< The ticket.
    int ItemAmount = 0;
    int DrawLimitCount = 0;  ///< Per day.
    int ReDrawDelaySec = 0;
    int MileagePoint = 0;
    int DrawName = 0;  ///< Key in "name".
    eRecordDataType LvupConditionType{};
    int DrawTableName = 0;
    FIELDS(DrawSystemType, GoldAmount, ItemType, ItemAmount, DrawLimitCount, ReDrawDelaySec, MileagePoint, DrawName,
           LvupConditionType, DrawTableName)

    auto Key() const { return std::tie(DrawSystemType); }
    static auto References();
};

/// The second roll of a draw: an outcome within its class.
struct cDrawSystem_DetailRate {
    int DrawIDX = 0;
    eDrawSystemRewardType DrawSystemRewardType{};
    eItemType ItemType{};
    int GetCount = 0;
    float GetRatio = 0;  ///< Weight within the class.
    eEffectDisplayType EffectDisplayType{};
    bool IsFound = false;
    int DrawIDX_Log = 0;
    FIELDS(DrawIDX, DrawSystemRewardType, ItemType, GetCount, GetRatio, EffectDisplayType, IsFound, DrawIDX_Log)

    auto Key() const { return std::tie(DrawIDX, DrawSystemRewardType, ItemType, GetCount); }
    static auto References();
};

/// The first roll of a draw: the class of the reward.
struct cDrawSystem_GroupRate {
    int DrawIDX = 0;
    eDrawSystemRewardType DrawSystemRewardType{};
    eItemGroupType ItemGroupType{};
    eWeaponRarityType WeaponRarityType{};
    float DrawGroupRate = 0;  ///< Weight, shown as a percentage.
    FIELDS(DrawIDX, DrawSystemRewardType, ItemGroupType, WeaponRarityType, DrawGroupRate)

    auto Key() const { return std::tie(DrawIDX, DrawSystemRewardType); }
};

}  // namespace nDataTables
