/*
 * Instantiates ENUM_NAMES for both item enums, whose members items.h lists.
 */
#include "data/enums/items.h"

namespace nDataTables {

ENUM_NAMES(eItemType)
ENUM_NAMES(eItemGroupType)

}  // namespace nDataTables
