#include "server/leaderboard/allowance.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = server::Allowance::Clock;

// Found by fuzz-allowance: after a few actions, a key that had a hair less than one action left was told that it had
// no wait, and then refused, so that the board told a player to wait no time, and kept a key for an address whose
// allowance was spent.
TEST(Allowance, AKeyThatMayNotActHasAWaitAndOneWithoutAWaitActs) {
    server::Allowance allowance({2, 97ms});
    const auto at = [](int steps) { return Clock::time_point{} + steps * 97us; };
    for (const int steps : {92, 730, 985}) allowance.Take("player", at(steps));
    const Clock::duration wait = allowance.Wait("player", at(1092));
    EXPECT_EQ(allowance.Take("player", at(1092)), wait == Clock::duration::zero()) << wait.count() << " ns";
}

TEST(Allowance, GivesItsBurstThenOneActionAfterEachRefill) {
    server::Allowance allowance({3, 1s});
    const Clock::time_point start{};
    for (int action = 0; action < 3; ++action) EXPECT_TRUE(allowance.Take("address", start));
    EXPECT_FALSE(allowance.Take("address", start));
    EXPECT_EQ(allowance.Wait("address", start + 250ms), 750ms);
    EXPECT_TRUE(allowance.Take("other", start));
    EXPECT_TRUE(allowance.Take("address", start + 1s));
    EXPECT_FALSE(allowance.Take("address", start + 1s));
}

}  // namespace
