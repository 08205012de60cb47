/*
 * Checks that SameFields tells values apart by the fields named in FIELDS, and as finely as their
 * written form does.
 */
#include "engine/core/reflect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Reading {
    int Count = 0;
    float Share = 0;
    std::string Name;
    FIELDS(Count, Share, Name)
};

TEST(SameFields, TellApartWhatIsWrittenApart) {
    const Reading reading{3, 0.5f, "a"};
    EXPECT_TRUE(SameFields(reading, Reading{3, 0.5f, "a"}));
    // Each differs from reading in one field, so a field left out of the comparison would show.
    for (const Reading& other : {Reading{4, 0.5f, "a"}, Reading{3, 0.25f, "a"}, Reading{3, 0.5f, "b"}}) {
        EXPECT_FALSE(SameFields(reading, other));
    }
    // 0 and -0 compare equal, but are written as "0" and "-0".
    EXPECT_FALSE(SameFields(Reading{0, 0.f, ""}, Reading{0, -0.f, ""}));
}

}  // namespace
}  // namespace engine
