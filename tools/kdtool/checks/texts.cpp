// Checks that every text exists in every language, with the same parameters, and that every key which code names has
// a text.

#include <set>

#include "data/text_key.h"
#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/localize.h"
#include "kdtool/check.h"
#include "kdtool/session.h"

namespace kdtool {
namespace {

// The set makes order and repetition irrelevant: "{1} beats {0}, {1}" and "{0} {1}" both give 0
// and 1. The search goes on two characters after a brace, so the second of a doubled brace is
// passed over and "{{0}}" gives nothing. A brace at the very end reads the string's terminating
// null, which is no digit.
std::set<int> ParametersOf(const std::string& text) {
    std::set<int> parameters;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 2)) {
        if (std::isdigit(static_cast<unsigned char>(text[at + 1]))) parameters.insert(std::atoi(&text[at + 1]));
    }
    return parameters;
}

// The first language's parameters are the measure for the others, so a mistake in the first is
// reported against the rest.
void CheckLine(const engine::Node& line, size_t languages) {
    if (line.Entries().size() != languages) line.Fail("the text is missing in a language");
    const std::set<int> parameters = ParametersOf(line.Entries().front().Value.Text());
    for (const auto& [language, text] : line.Entries()) {
        if (ParametersOf(text.Text()) != parameters) line.Fail("the text has other parameters in '" + language + "'");
    }
}

void CheckTexts() {
    const size_t languages = Localize::instance().LocalizeData.size();
    for (const std::string& topic : engine::content::List("texts", ".yaml")) {
        const engine::Node lines = engine::content::Load("texts/" + topic + ".yaml");
        for (const engine::Node::Entry& line : lines.Entries()) Inspect([&] { CheckLine(line.Value, languages); });
    }
}

// A text that is there but empty counts as missing. A miss is logged and the loop goes on, so one
// run reports them all.
void CheckCodeKeys() {
    for (const TextKey::Declared& key : TextKey::All()) {
        const std::string folder = engine::ToLower(key.Folder);
        if (Localize::GetDisplayData(folder, key.Key).empty()) {
            engine::LogError("{}:{}: {} names {}/{}, which has no text", key.File, key.Line, key.Name, folder, key.Key);
        }
    }
}

const Register<Check> checks{{"texts", CheckTexts}, {"code-texts", CheckCodeKeys}};

}  // namespace

// Gaps are not filled: keys 1, 2 and 7 give 8, and a folder whose files hold no lines gives 1.
// Keys must begin with a number, or std::stoi throws.
int NextFreeTextKey(std::string_view folder) {
    // The slash keeps a folder "ui" from taking in "uiextra/" too.
    const std::string prefix = engine::ToLower(folder) + "/";
    int last = 0;
    bool found = false;
    for (const std::string& topic : engine::content::List("texts", ".yaml")) {
        if (!topic.starts_with(prefix)) continue;
        found = true;
        const engine::Node lines = engine::content::Load("texts/" + topic + ".yaml");
        for (const engine::Node::Entry& line : lines.Entries()) last = std::max(last, std::stoi(line.Key));
    }
    if (!found) Fail("there is no text folder '{}'", folder);
    return last + 1;
}
}  // namespace kdtool
