/*
 * Checks the alphabet, the drawing and the reading of friend codes. One test looks at the signs
 * themselves, one draws codes in bulk and compares how often each sign comes up, and one puts
 * typed text through the reader to see which code it yields.
 */
#include <gtest/gtest.h>

#include <map>

#include "online/screens/friend_code.h"
#include "support/game_test.h"

namespace {

TEST(FriendCode, AlphabetHasEachSignOnceAndNoLookAlikes) {
    const std::string letters(friend_code::Letters);
    std::map<char, int> seen;
    for (const char letter : letters) ++seen[letter];
    for (const auto& [letter, count] : seen) EXPECT_EQ(count, 1) << letter;
    for (const char lookAlike : std::string("ILOU")) EXPECT_EQ(letters.find(lookAlike), std::string::npos) << lookAlike;
}

/// The game draws codes from its own random stream, which a world holds.
class FriendCodeDraw : public GameTest {};

TEST_F(FriendCodeDraw, EverySignComesUpAlike) {
    constexpr int Codes = 100'000;
    std::map<char, int> counts;
    for (int drawn = 0; drawn < Codes; ++drawn) {
        const std::string code = friend_code::Draw();
        ASSERT_EQ(code.size(), friend_code::Length);
        for (const char letter : code) ++counts[letter];
    }
    // A sign that was never drawn has no entry in the map, so it has to be caught here, before the
    // mean is worked out from the number of entries.
    ASSERT_EQ(counts.size(), friend_code::Letters.size());
    const double mean = static_cast<double>(Codes * friend_code::Length) / static_cast<double>(counts.size());
    for (const auto& [letter, count] : counts) {
        ASSERT_NE(friend_code::Letters.find(letter), std::string_view::npos) << letter;
        EXPECT_NEAR(count, mean, mean * 0.05) << letter;
    }
}

TEST(FriendCode, TypedCodeIsTheOneMeant) {
    const std::pair<std::string, std::string> cases[] = {
        {"ab3k9z", "AB3K9Z"},                          // lower case
        {"AB-3K 9Z", "AB3K9Z"}, {"o0iIl1", "001111"},  // look-alikes as the signs that codes use
        {"uv", "VV"},           {"é!?", ""},
    };
    for (const auto& [typed, meant] : cases) EXPECT_EQ(friend_code::Typed(typed), meant) << typed;
    for (const char letter : friend_code::Letters)
        EXPECT_EQ(friend_code::Typed(std::string(1, letter)), std::string(1, letter));
}

}  // namespace
