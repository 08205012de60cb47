/*
 * Checks number pictures and letter formats against their expected text, then how placeholders are
 * filled or left standing.
 */
#include "engine/core/text_format.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextFormat, WritesNumbersByPictureAndLetter) {
    // Halves round away from zero, so 2.5 gives 3, and a carry may add a digit, as 99.96 gives
    // 100.0. A value that rounds to zero loses its sign: -0.04 prints 0.0, and -0.2 takes the
    // third section of +#;-#;0.
    const struct {
        FormatArg Number;
        const char* Format;
        const char* Expected;
    } cases[] = {
        {0, "", "0"},
        {-42, "", "-42"},
        {0.1f, "", "0.1"},
        {1500.0f, "", "1500"},
        {0.3f * 100, "", "30"},
        {7, "000", "007"},
        {1234, "00", "1234"},
        {7, "000#", "0007"},
        {3.14159f, "00.00", "03.14"},
        {1.005f, "0.00", "1.01"},
        {99.96f, "0.0", "100.0"},
        {2.5f, "0", "3"},
        {0.004f, "0.0", "0.0"},
        {0.06f, "0.0", "0.1"},
        {-0.04f, "0.0", "0.0"},
        {-1.26f, "0.0", "-1.3"},
        {12.0f, " 0.#", " 12"},
        {0.5f, "#.#", ".5"},
        {0, "#", ""},
        {0.12345f, "#0.00%", "12.35%"},
        {0.05f, "0.##%", "5%"},
        {0, "#0.#%", "0%"},
        {0.5f, "P2", "50.00%"},
        {1234567, "N0", "1,234,567"},
        {-123456, "#,##0", "-123,456"},
        {5, "D3", "005"},
        {1.25, "F1", "1.3"},
        {30, "+#;-#;0", "+30"},
        {-8, "+#;-#;0", "-8"},
        {-0.2f, "+#;-#;0", "0"},
    };
    for (const auto& [number, format, expected] : cases) EXPECT_EQ(FormatNumber(number, format), expected) << format;
}

TEST(TextFormat, FillsFieldsInAnyOrder) {
    // A text ignores the picture 00, and three braces in a row are one printed brace next to a
    // field.
    EXPECT_EQ(Format("{1} {0:00}/{0} {{0}} {{{1:00}}}", 5, "웨이브"), "웨이브 05/5 {0} {웨이브}");
}

TEST(TextFormat, KeepsBrokenFieldsAndDoesNotFormatArguments) {
    // The one argument is itself {0}, so {2} has nothing to fill it, and the filled text is not
    // scanned again.
    EXPECT_EQ(Format("{2} {x} {} {0} {0", "{0}"), "{2} {x} {} {0} {0");
    EXPECT_EQ(Format("{0}{1}", "{1}", 2), "{1}2");
}

}  // namespace
}  // namespace engine
