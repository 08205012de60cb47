#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/reflect.h"

namespace nDataTables {

ENUM_DECLARATION(eLanguageType)

/// A language on offer in the settings.
struct cUsableLanguageList {
    eLanguageType UsableLanguage{};
    int LanguageName = 0;
    FIELDS(UsableLanguage, LanguageName)

    auto Key() const { return std::tie(UsableLanguage); }
};

}  // namespace nDataTables
