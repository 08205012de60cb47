// The allowance that the leaderboard keeps for each address and player, driven by a sequence of actions: each takes
// or asks after one of a few keys, a moment later than the last. Checks its promises: a key whose wait is zero may
// act, one that may not act has a wait, and none acts more often than its burst and refills allow.
#include <map>

#include "fuzz_support.h"
#include "server/leaderboard/allowance.h"

using namespace fuzzing;
using Clock = server::Allowance::Clock;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int burst = 1 + data[0] % 8;
    const auto refill = std::chrono::milliseconds(1 + data[1]);
    server::Allowance allowance({burst, refill});
    Clock::time_point now{};
    const Clock::time_point start = now;
    std::map<std::string, int> taken;
    for (size_t at = 2; at + 1 < size; at += 2) {
        const uint8_t action = data[at], step = data[at + 1];
        now += std::chrono::microseconds(step * 97);
        const std::string key(1, char('a' + action % 4));
        const Clock::duration wait = allowance.Wait(key, now);
        // The wait is rounded up to the clock's tick.
        Expect(wait >= Clock::duration::zero() && wait <= refill + Clock::duration(1), "a wait beyond one refill");
        if (action & 0x80) continue;
        const bool took = allowance.Take(key, now);
        Expect(took == (wait == Clock::duration::zero()), "a key acts otherwise than its wait said");
        if (took) ++taken[key];
        const auto most = burst + (now - start) / refill;
        Expect(taken[key] <= most, "a key acted more often than its burst and refills allow");
    }
    return 0;
}
