#pragma once

#include "data/table.h"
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

struct cGameOptionTable {
    Table<cUsableLanguageList> UsableLanguageList;
    FIELDS(UsableLanguageList)
};

/// The GameOption group of the game's tables, read from its sheets with the others on first use.
const cGameOptionTable& GameOptionTable();

}  // namespace nDataTables
