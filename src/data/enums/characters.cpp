/*
 * Instantiates ENUM_NAMES once for each character and skill enum that characters.h declares.
 */
#include "data/enums/characters.h"

namespace nDataTables {

ENUM_NAMES(eCharacterType)
ENUM_NAMES(eCharacterRarityType)
ENUM_NAMES(eCharacterSkillType)
ENUM_NAMES(eUseSkillType)
ENUM_NAMES(eEffectType)
ENUM_NAMES(eActiveSkillType)
ENUM_NAMES(eDotType)

}  // namespace nDataTables
