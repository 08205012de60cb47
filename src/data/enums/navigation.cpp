/*
 * Instantiates ENUM_NAMES for the one enum of lobby shortcut targets.
 */
#include "data/enums/navigation.h"

namespace nDataTables {

ENUM_NAMES(eNaviPositionType)

}  // namespace nDataTables
