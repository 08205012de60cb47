/*
 * Expands ENUM_NAMES for the five enums of the quests header.
 */
#include "data/enums/quests.h"

namespace nDataTables {

ENUM_NAMES(eRecordDataType)
ENUM_NAMES(eQuestCategoryType)
ENUM_NAMES(eUserActionType)
ENUM_NAMES(eKillType)
ENUM_NAMES(eAttendanceType)

}  // namespace nDataTables
