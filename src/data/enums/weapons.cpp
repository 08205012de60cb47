/*
 * Expands ENUM_NAMES for the three weapon enums of the header.
 */
#include "data/enums/weapons.h"

namespace nDataTables {

ENUM_NAMES(eWeaponGroupType)
ENUM_NAMES(eWeaponType)
ENUM_NAMES(eWeaponRarityType)

}  // namespace nDataTables
