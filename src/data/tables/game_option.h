#pragma once

#include "data/enums.h"
#include "data/table.h"

namespace nDataTables {

/// A language on offer in the settings.
struct cUsableLanguageList {
    eLanguageType UsableLanguage{};
    int LanguageName = 0;
    FIELDS(UsableLanguage, LanguageName)

    auto Key() const { return std::tie(UsableLanguage); }
};

struct cGameOptionTable {
    Table<cUsableLanguageList> UsableLanguageList;
    FIELDS(UsableLanguageList)
};

}  // namespace nDataTables
