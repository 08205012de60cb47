/*
 * Expands ENUM_NAMES for the header's seven enums, in the order they are declared.
 */
#include "data/enums/shop.h"

namespace nDataTables {

ENUM_NAMES(eGoodsType)
ENUM_NAMES(eGoodsSaleType)
ENUM_NAMES(eShopType)
ENUM_NAMES(ePackageRewardType)
ENUM_NAMES(eDrawSystemType)
ENUM_NAMES(eDrawSystemRewardType)
ENUM_NAMES(eEffectDisplayType)

}  // namespace nDataTables
