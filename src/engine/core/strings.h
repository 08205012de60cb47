#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string_view Trim(std::string_view text);
/// Keeps empty pieces. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ToLower(std::string_view text);
/// Whether `text` fits a pattern in which '*' stands for any run of characters.
bool MatchesPattern(std::string_view text, std::string_view pattern);
/// Appends a text as the JSON library would write it as a string, a broken character replaced. A text that needs no
/// escapes is copied as it stands, which is much quicker for a long one.
void AppendJsonString(std::string& json, std::string_view text);

/// Nothing unless the whole text is a number that fits.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

}  // namespace engine
