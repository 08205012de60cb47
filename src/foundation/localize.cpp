/*
 * Loads the game's texts into a tree of language, file and key, and looks them up for the language
 * in force. Reading goes from LoadTexts through AddLine to TextsOf, which creates the branches as
 * they are needed. Lookups go through instance(), which reloads when the content revision has
 * changed. SetLanguage settles the language, and the first Format calls it if nobody has.
 */
#include "foundation/localize.h"

#include <algorithm>
#include <optional>

#include "data/tables/game_option.h"
#include "engine/core/content_files.h"
#include "engine/core/strings.h"
#include "foundation/debug.h"

namespace {

// The codes a line may use; AddLine rejects a line with any other.
constexpr std::pair<std::string_view, eLanguageType> LanguageCodes[] = {
    {"en", eLanguageType::English},
    {"ko", eLanguageType::Korean},
};

// Gives null when nothing matches. The pointer leads into the list itself, so it is good only
// until that list grows or is replaced.
template <class List, class Key, class Member>
auto* FindBy(List& list, const Key& key, Member member) {
    const auto found = std::ranges::find(list, key, member);
    return found == std::end(list) ? nullptr : &*found;
}

const Localize::cLocalizeData* FindLanguage(eLanguageType language) {
    return FindBy(Localize::instance().LocalizeData, language, &Localize::cLocalizeData::LangType);
}

const std::string* FindText(const Localize::cLocalizeData& language, std::string_view fileName, int key) {
    const auto* file = FindBy(language.LocalData, fileName, &Localize::cLocalData::FileName);
    if (!file) return nullptr;
    const auto text = file->TextList.find(key);
    return text == file->TextList.end() ? nullptr : &text->second;
}

// Finds the map for this language and file, or adds an empty one. A later call may add a language
// or file and move the vectors, so use the reference at once.
Localize::TextMap& TextsOf(Localize& asset, eLanguageType type, const std::string& fileName) {
    auto* language = FindBy(asset.LocalizeData, type, &Localize::cLocalizeData::LangType);
    if (!language) language = &asset.LocalizeData.emplace_back(Localize::cLocalizeData{type, {}});
    auto* file = FindBy(language->LocalData, fileName, &Localize::cLocalData::FileName);
    if (!file) file = &language->LocalData.emplace_back(Localize::cLocalData{fileName, {}});
    return file->TextList;
}

void AddLine(Localize& asset, const std::string& fileName, const engine::Node::Entry& line) {
    const std::optional<int> key = engine::ParseNumber<int>(line.Key);
    if (!key || *key < 0) line.Value.Fail("a text key is a whole number from 0, not '" + line.Key + "'");
    for (const auto& [code, text] : line.Value.Entries()) {
        const auto* language = FindBy(LanguageCodes, code, &std::pair<std::string_view, eLanguageType>::first);
        if (!language) line.Value.Fail("unknown language '" + code + "' (a text with a comma needs quotes)");
        // `emplace` does not overwrite, so a repeated key is noticed even when its two lines stand
        // in different topics of one folder.
        if (!TextsOf(asset, language->second, fileName).emplace(*key, text.Text()).second) {
            line.Value.Fail("the key " + line.Key + " is already used in '" + fileName + "'");
        }
    }
}

Localize LoadTexts() {
    Localize asset;
    for (const std::string& topic : engine::content::List("texts", ".yaml")) {
        // The folder names the file: "UI/menu" and "UI/shop" both add to "ui". A topic without a
        // slash is used whole.
        const std::string fileName = engine::ToLower(topic.substr(0, topic.find('/')));
        const engine::Node lines = engine::content::Load("texts/" + topic + ".yaml");
        for (const engine::Node::Entry& line : lines.Entries()) AddLine(asset, fileName, line);
    }
    return asset;
}

}  // namespace

const Localize& Localize::instance() {
    static Localize asset;
    static std::optional<int> loadedRevision;
    // The empty optional differs from any revision, so the first call loads. The revision is noted
    // only after LoadTexts succeeds; if that throws, the next call tries again. A reload replaces
    // the contents in place, so do not keep pointers to texts across it.
    if (loadedRevision != engine::content::Revision()) {
        asset = LoadTexts();
        loadedRevision = engine::content::Revision();
    }
    return asset;
}

bool Localize::Offers(eLanguageType type) {
    return GameOptionTable().UsableLanguageList.Find(type) != nullptr;
}

void Localize::SetLanguage(eLanguageType type) {
    if (!Offers(type)) type = eLanguageType::English;
    // Being offered is not enough: the language must also have loaded texts. English is not
    // checked again after this, so without English texts Format falls back to "File - key".
    if (!FindLanguage(type)) {
        Debug::Log(engine::Format("{0} is not set.", engine::EnumName(type)));
        type = eLanguageType::English;
    }
    curLanguage = type;
    isSetup = true;
}

std::string Localize::Format(std::string_view fileName, int key) {
    // The initial `curLanguage` has not been checked yet, so the first use passes it through
    // SetLanguage.
    if (!isSetup) SetLanguage(curLanguage);
    const cLocalizeData* curLangData = FindLanguage(curLanguage);
    const std::string* text = curLangData ? FindText(*curLangData, engine::ToLower(fileName), key) : nullptr;
    // A text missing in the current language is not sought in another; key 402 of "UI" then shows
    // as "UI - 402".
    return text ? *text : engine::Format("{0} - {1}", fileName, key);
}

std::string Localize::Format(std::string_view fileName, int key, const engine::FormatArgs& str) {
    return engine::Format(Format(fileName, key), str);
}

// Loaded names are in lower case and the argument is compared as given, so "ui" can match but "UI"
// cannot.
bool Localize::CheckFile(std::string_view fileName) {
    return std::ranges::any_of(instance().LocalizeData, [&](const cLocalizeData& language) {
        return FindBy(language.LocalData, fileName, &cLocalData::FileName) != nullptr;
    });
}

std::map<eLanguageType, std::string> Localize::GetDisplayData(std::string_view fileName, int key) {
    std::map<eLanguageType, std::string> texts;
    for (const cLocalizeData& language : instance().LocalizeData) {
        if (const std::string* text = FindText(language, fileName, key)) texts.emplace(language.LangType, *text);
    }
    return texts;
}
