/*
 * Expands ENUM_NAMES for the five zombie and spawn enums declared alongside.
 */
#include "data/enums/zombies.h"

namespace nDataTables {

ENUM_NAMES(ZOMBIE_TYPE)
ENUM_NAMES(ZOMBIE_RESPAWN_CONDITION_TYPE)
ENUM_NAMES(RESPAWN_MAKE_TYPE)
ENUM_NAMES(ZOMBIE_ATK_TARGET)
ENUM_NAMES(eZombiePartType)

}  // namespace nDataTables
