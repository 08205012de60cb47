/*
 * Stores small typed values as preference entries and reads them back. An int or a float goes
 * through the store's own number calls, while the other types travel as text, so an entry has to
 * be loaded as a type that can read what was saved. SaveData and LoadData choose the form at
 * compile time, and ParseText turns number and bool text back into a value.
 */
#include "game/save/save_script.h"

#include <stdexcept>

#include "engine/core/strings.h"
#include "engine/host/preferences.h"
#include "foundation/debug.h"

using engine::Preferences;

namespace {

template <class Value>
std::optional<Value> ParseText(const std::string& text) {
    // An entry without text reads as false or 0 rather than as a mismatch, so LoadData does not
    // throw for it.
    if (text.empty()) return Value{};
    if constexpr (std::is_same_v<Value, bool>) {
        // SaveData writes "True" and "False", so the case is folded before the comparison. A text
        // such as "1" is neither word and counts as another type.
        const std::string word = engine::ToLower(text);
        return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
    } else {
        return engine::ParseNumber<Value>(text);
    }
}

}  // namespace

template <class Value>
void SAVE_Script::SaveData(std::string_view key, const Value& value) {
    if constexpr (std::is_same_v<Value, int>) {
        Preferences::Get().SetInt(key, value);
    } else if constexpr (std::is_same_v<Value, float>) {
        Preferences::Get().SetFloat(key, value);
    } else if constexpr (std::is_same_v<Value, std::string>) {
        Preferences::Get().SetString(key, value);
    } else if constexpr (std::is_same_v<Value, bool>) {
        Preferences::Get().SetString(key, value ? "True" : "False");
    } else {
        // to_string widens the small integers first, so a uint8_t of 200 is stored as "200" and
        // not as one character.
        Preferences::Get().SetString(key, std::to_string(value));
    }
}

template <class Value>
void SAVE_Script::LoadData(std::string_view key, Value& value) {
    if constexpr (std::is_same_v<Value, int>) {
        value = Preferences::Get().GetInt(key);
    } else if constexpr (std::is_same_v<Value, float>) {
        value = Preferences::Get().GetFloat(key);
    } else if constexpr (std::is_same_v<Value, std::string>) {
        value = Preferences::Get().GetString(key);
    } else {
        // The caller's value is assigned only after the check, so it is unchanged when this
        // throws.
        const std::optional<Value> parsed = ParseText<Value>(Preferences::Get().GetString(key));
        if (!parsed) throw std::invalid_argument("the preference " + std::string(key) + " is of another type");
        value = *parsed;
    }
}

// The template bodies are visible only in this file, so a type missing from the list below
// compiles elsewhere but does not link.
#define SAVED_TYPE(Value)                                                \
    template void SAVE_Script::SaveData(std::string_view, const Value&); \
    template void SAVE_Script::LoadData(std::string_view, Value&)

SAVED_TYPE(bool);
SAVED_TYPE(uint8_t);
SAVED_TYPE(uint16_t);
SAVED_TYPE(int);
SAVED_TYPE(int64_t);
SAVED_TYPE(uint64_t);
SAVED_TYPE(float);
SAVED_TYPE(std::string);

void SAVE_Script::SaveData_Record() {
    Preferences::Get().Save();
}

void SAVE_Script::SaveData_Delete(std::string_view key) {
    Preferences::Get().Delete(key);
}

void SAVE_Script::SaveData_Delete() {
    Debug::LogWarning("SAVE DATA DELETE!");
    Preferences::Get().DeleteAll();
}
