/*
 * Sets the default market here, as the header only declares its enum.
 */
#include "foundation/build_switches.h"

#include "data/enums/device.h"
#include "data/enums/items.h"

BuildSwitches::BuildSwitches() : MarketType(eMarketType::MainStore) {}
