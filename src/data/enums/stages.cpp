/*
 * Expands ENUM_NAMES for the stage and tutorial enums that the header declares.
 */
#include "data/enums/stages.h"

namespace nDataTables {

ENUM_NAMES(eScenarioStageType)
ENUM_NAMES(eStageClearConditionType)
ENUM_NAMES(MOVE_CONDITION_TYPE)
ENUM_NAMES(eCharacterImgPositionType)
ENUM_NAMES(eTutorialActionType)

}  // namespace nDataTables
