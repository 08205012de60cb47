/*
 * Instantiates ENUM_NAMES for the play modes and their groups.
 */
#include "data/enums/modes.h"

namespace nDataTables {

ENUM_NAMES(eModeGroupType)
ENUM_NAMES(eModeType)

}  // namespace nDataTables
