/*
 * Checks two growth calculations against tables of inputs and expected results: the manuals spent
 * by one training use, and the whole number shown for a power value.
 */
#include <gtest/gtest.h>

#include "game/save/records.h"
#include "growth/char_detail_ui.h"
#include "lobby/stage/power_info_popup.h"

namespace {

TEST(Growth, TrainingUsesAManualMoreEveryTenLevelsButNoMoreThanTheLastLevelNeeds) {
    // Level 29 would take three manuals, one for each ten levels begun. With 1200 - 200 = 1000
    // experience left before the top level, two are enough, while 1500 left takes all three.
    const struct {
        int Level, MaxLevel, Exp, NeedExp, Manuals;
    } cases[] = {
        {1, 10, 0, 100, 1},     {10, 20, 0, 1000, 1},  {11, 20, 0, 1000, 2},
        {21, 40, 0, 3000, 3},   {9, 10, 300, 1000, 1}, {29, 30, 200, 1200, 2},
        {19, 20, 600, 1000, 1}, {29, 30, 0, 1500, 3},  {39, 40, 1999, 2000, 1},
    };
    for (const auto& [level, maxLevel, exp, needExp, manuals] : cases) {
        cCharData survivor;
        survivor.Level = level;
        survivor.MaxLevel = maxLevel;
        survivor.Exp = exp;
        survivor.NeedExp = needExp;
        EXPECT_EQ(ExpItemsPerUse(survivor), manuals) << "level " << level << " of " << maxLevel << ", " << exp;
    }
}

TEST(Growth, ThePowerBreakdownRoundsDownButNotAHairBelowAWholeNumber) {
    // 1234.9995f is 0.0005 short and counts as 1235, but 2.999f, 0.001 short, drops to 2.
    const struct {
        float Value;
        int Shown;
    } cases[] = {{0, 0}, {2.5f, 2}, {3, 3}, {2.9999999f, 3}, {2.999f, 2}, {1234.9995f, 1235}, {1234.99f, 1234}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(PlayerPowerInfoPopup::FloatFloor(value), shown) << value;
}

}  // namespace
