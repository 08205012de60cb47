/*
 * Remembers which text a label shows and writes it to the ui::Text beside it. The overloads with
 * parameters store them and end in SetLocalize(), which shows the text again from what is stored.
 * OnLoad only fills in the fields; OnEnable or Start shows the text.
 */
#include "foundation/localizer.h"

#include "engine/core/strings.h"
#include "engine/ui/text.h"

REGISTER_COMPONENT(Localizer)

void Localizer::SetLocalize(std::string_view filename, int key) {
    if (key == NoKey) return;
    // The copy is made before the assignment, because `filename` may be a view of FileName itself.
    FileName = std::string(filename);
    StringKey = key;
    value(Localize::Format(FileName, key));
    curLanguage = Localize::curLanguage;
    isLocalized = true;
}

void Localizer::SetLocalize(std::string_view filename, int key, const engine::FormatArgs& arg) {
    if (key == NoKey) return;
    FileName = std::string(filename);
    StringKey = key;
    StringArgs = arg;
    // MakeArgs would otherwise win over the new StringArgs in SetLocalize().
    MakeArgs = {};
    SetLocalize();
}

void Localizer::SetLocalize(std::string_view filename, int key, std::function<engine::FormatArgs()> makeArgs) {
    if (key == NoKey) return;
    FileName = std::string(filename);
    StringKey = key;
    StringArgs.reset();
    MakeArgs = std::move(makeArgs);
    SetLocalize();
}

void Localizer::SetLocalize() {
    // Shows the bare text and notes the language; stored parameters then replace that text below.
    SetLocalize(FileName, StringKey);
    if (StringKey == NoKey) return;
    if (MakeArgs) {
        value(Localize::Format(FileName, StringKey, MakeArgs()));
    } else if (StringArgs) {
        value(Localize::Format(FileName, StringKey, *StringArgs));
    }
}

void Localizer::value(std::string text) {
    TextUI()->SetText(std::move(text));
}

engine::Handle<ui::Text> Localizer::TextUI() const {
    return Owner().Get<ui::Text>();
}

void Localizer::OnLoad(const engine::Node& source) {
    if (TextId.empty()) return;
    // "UI/402" gives file "UI" and key 402; "UI/4/2" has three pieces and fails.
    const auto pieces = engine::Split(TextId, '/');
    const auto key = pieces.size() == 2 ? engine::ParseNumber<int>(pieces[1]) : std::nullopt;
    if (!key) source.Fail("a text is named as File/key, not '" + TextId + "'");
    FileName = pieces[0];
    StringKey = *key;
}

void Localizer::OnEnable() {
    // Catches up with a language change made while the label was disabled.
    if (curLanguage != Localize::curLanguage) SetLocalize();
}

void Localizer::Start() {
    if (!isLocalized) SetLocalize();
}
