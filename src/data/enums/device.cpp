/*
 * Instantiates ENUM_NAMES for the notification and store enums of device.h.
 */
#include "data/enums/device.h"

namespace nDataTables {

ENUM_NAMES(ePushMessageType)
ENUM_NAMES(eMarketType)

}  // namespace nDataTables
