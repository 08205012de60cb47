#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/languages.h"
#include "engine/core/text_format.h"

/// Every text of the game in every language, by file name and key. They are written in content/texts/<file>/*.yaml.
class Localize {
public:
    using TextMap = std::map<int, std::string>;

    struct cLocalData {
        std::string FileName;  ///< In lower case.
        TextMap TextList;
    };

    struct cLocalizeData {
        eLanguageType LangType{};
        std::vector<cLocalData> LocalData;
    };

    std::vector<cLocalizeData> LocalizeData;

    static inline eLanguageType curLanguage = eLanguageType::Korean;

    /// Read on first use. A malformed line or a key given twice is a ContentError.
    static const Localize& instance();

    /// A language that the game does not offer, or has no texts for, gives English.
    static void SetLanguage(eLanguageType type);
    /// The game is offered in that language: it has a row in the usable languages.
    static bool Offers(eLanguageType type);

    /// The text as it is written; "File - key" when there is none. The file name may be in any case.
    static std::string Format(std::string_view fileName, int key);
    /// The text with its parameters filled in.
    static std::string Format(std::string_view fileName, int key, const engine::FormatArgs& str);
    template <std::convertible_to<engine::FormatArg>... Args>
    static std::string Format(std::string_view fileName, int key, const Args&... str) {
        return Format(fileName, key, engine::FormatArgs{engine::FormatArg(str)...});
    }

    /// Whether any language has a file of exactly this name.
    static bool CheckFile(std::string_view fileName);
    /// One text in each language that has it, by exact file name.
    static std::map<eLanguageType, std::string> GetDisplayData(std::string_view fileName, int key);

private:
    static inline bool isSetup = false;
};
