/*
 * Instantiates ENUM_NAMES for the device languages and the supported ones.
 */
#include "data/enums/languages.h"

namespace nDataTables {

ENUM_NAMES(eLanguageType)
ENUM_NAMES(eSupportLanguageType)

}  // namespace nDataTables
