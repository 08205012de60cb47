#include "engine/core/strings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(Blanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool MatchesPattern(std::string_view text, std::string_view pattern) {
    const size_t star = pattern.find('*');
    if (star == pattern.npos) return text == pattern;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    for (size_t rest = star; rest <= text.size(); ++rest) {
        if (MatchesPattern(text.substr(rest), pattern.substr(star + 1))) return true;
    }
    return false;
}

namespace {

bool IsPlainCharacter(unsigned char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
}

/// Whether a text needs no escapes in JSON: printable ASCII but for the quote and the backslash. The saved game's long
/// Base64 text passes here after every kill, so sixteen characters are looked at together, in the vector registers
/// where the machine has them.
bool IsPlainJsonText(std::string_view text) {
    using Chunk = unsigned char __attribute__((vector_size(16)));
    size_t at = 0;
    for (; at + sizeof(Chunk) <= text.size(); at += sizeof(Chunk)) {
        Chunk c;
        std::memcpy(&c, text.data() + at, sizeof c);
        const auto odd = (c < 0x20) | (c >= 0x7f) | (c == '"') | (c == '\\');  // Each lane all ones or all zeros.
        uint64_t halves[2];
        std::memcpy(halves, &odd, sizeof halves);
        if (halves[0] | halves[1]) return false;
    }
    return std::all_of(text.begin() + at, text.end(), IsPlainCharacter);
}

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
    if (!IsPlainJsonText(text)) {
        json += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    json += '"';
    json += text;
    json += '"';
}

}  // namespace engine
