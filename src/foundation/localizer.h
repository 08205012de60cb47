#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "foundation/localize.h"

namespace ui {
class Text;
}

/// Keeps the text component of its object showing one localized text, in the language in force.
class Localizer : public engine::Component {
public:
    /// The key of a label that keeps whatever its text component shows. Asking for it changes nothing.
    static constexpr int NoKey = -1;

    std::string FileName;
    int StringKey = NoKey;

    /// Shows the text as it is written. Stored parameters stay, and apply again at the next language change.
    void SetLocalize(std::string_view filename, int key);
    void SetLocalizeKey(int key) { SetLocalize(FileName, key); }

    void SetLocalize(std::string_view filename, int key, const engine::FormatArgs& arg);
    template <std::convertible_to<engine::FormatArg>... Args>
    void SetLocalize(std::string_view filename, int key, const Args&... arg) {
        SetLocalize(filename, key, engine::FormatArgs{engine::FormatArg(arg)...});
    }

    /// A text whose parameters are themselves texts, or read from the game: they are made again at each language
    /// change, so that the whole line turns at once.
    void SetLocalize(std::string_view filename, int key, std::function<engine::FormatArgs()> makeArgs);

    /// The stored text with new parameters.
    void SetLocalizeParam(const engine::FormatArgs& arg) { SetLocalize(FileName, StringKey, arg); }
    void SetLocalizeParam(std::function<engine::FormatArgs()> makeArgs) {
        SetLocalize(FileName, StringKey, std::move(makeArgs));
    }
    /// The stored text with one parameter that is the text `key` of `file`.
    void SetLocalizeParamText(std::string file, int key) {
        SetLocalizeParam([file = std::move(file), key] { return engine::FormatArgs{Localize::Format(file, key)}; });
    }
    template <std::convertible_to<engine::FormatArg>... Args>
    void SetLocalizeParam(const Args&... arg) {
        SetLocalize(FileName, StringKey, arg...);
    }

    /// Shows the stored text again, with the stored parameters.
    void SetLocalize();
    void OnChangeLanguage() { SetLocalize(); }

    /// Shows a text that is not localized.
    void value(std::string text);
    engine::Handle<ui::Text> TextUI() const;

protected:
    void OnLoad(const engine::Node& source) override;
    void OnEnable() override;
    void Start() override;

private:
    std::string TextId;  ///< A template's short form of the two fields, such as "UI/402".
    FIELDS(TextId, FileName, StringKey)
    METHODS(OnChangeLanguage)

    std::optional<engine::FormatArgs> StringArgs;
    std::function<engine::FormatArgs()> MakeArgs;  ///< Takes the place of StringArgs when set.
    bool isLocalized = false;
    eLanguageType curLanguage = eLanguageType::Korean;
};
