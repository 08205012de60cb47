#include "engine/core/strings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string LibrarysText(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Long texts are looked at sixteen characters at a time, so every character is tried in each place of a group and in the
// short tail after the last whole group.
TEST(JsonString, IsWrittenAsTheJsonLibraryWritesIt) {
    const std::string plain = "U2FsdGVkX1+abc/def==~ !";
    for (int c = 0; c < 256; ++c) {
        for (size_t place = 0; place < plain.size(); ++place) {
            std::string text = plain;
            text[place] = static_cast<char>(c);
            std::string json = "[";
            AppendJsonString(json, text);
            ASSERT_EQ(json, "[" + LibrarysText(text)) << "character " << c << " at " << place;
        }
    }
    for (const std::string text : {"", "a", "\xEC\xA2\x80\xEB\xB9\x84 \xEC\xA2\x80\xEB\xB9\x84"}) {
        std::string json;
        AppendJsonString(json, text);
        EXPECT_EQ(json, LibrarysText(text));
    }
}

}  // namespace
}  // namespace engine
