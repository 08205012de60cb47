// This file sees the items only as the saved reward declares them, without their members.
#include <gtest/gtest.h>

#include "data/reward_data.h"
#include "data/table_loader.h"

namespace {

enum class UnnamedKind : int;  // Declared by hand, as a header must not: it has no names.

static_assert(engine::DeclaredEnum<eItemType> && engine::NamedEnum<eItemType>);
static_assert(!engine::NamedEnum<UnnamedKind> && !engine::NotAnUnnamedEnum<UnnamedKind>);

TEST(EnumDeclaration, ReachesTheNamesWithoutTheMembers) {
    const eItemType gold = engine::ParseEnum<eItemType>("IT_Gold").value();
    EXPECT_EQ(engine::ToInt(gold), 2);
    EXPECT_EQ(engine::EnumName(gold), "IT_Gold");
    EXPECT_EQ(engine::EnumName(static_cast<eItemType>(1000)), "IT_WeaponPiece_AR1");
    EXPECT_EQ(engine::EnumName(static_cast<eItemType>(999)), "");
    EXPECT_FALSE(engine::ParseEnum<eItemType>("IT_Nothing"));
    EXPECT_EQ(engine::EnumValues<eItemType>().size(), engine::TableOf<eItemType>().Members().size());
}

TEST(EnumDeclaration, ASheetCellReadsByNameOrNumber) {
    EXPECT_EQ(ParseCell<eItemType>("IT_Gold"), engine::ParseEnum<eItemType>("IT_Gold"));
    EXPECT_EQ(ParseCell<eItemType>("2"), engine::ParseEnum<eItemType>("IT_Gold"));
    EXPECT_FALSE(ParseCell<eItemType>("Gold"));
}

}  // namespace
