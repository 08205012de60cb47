/*
 * Expands ENUM_NAMES once for each enum that the header declares.
 */
#include "data/enums/online.h"

namespace nDataTables {

ENUM_NAMES(eBattleModeTierType)
ENUM_NAMES(ePvpLobbyType)
ENUM_NAMES(eBotDifficultyType)
ENUM_NAMES(eMatchingServerType)

}  // namespace nDataTables
