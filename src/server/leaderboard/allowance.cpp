#include "server/leaderboard/allowance.h"

#include <algorithm>

namespace server {
namespace {

/// Past this many keys, those whose allowance is whole again are forgotten, since they read the same as new ones.
constexpr size_t KeysKept = 100'000;

}  // namespace

double Allowance::LeftAt(const Bucket& bucket, Clock::time_point now) const {
    const double refilled = std::chrono::duration<double>(now - bucket.Counted) /
                            std::chrono::duration<double>(Limit.Refill);
    return std::min<double>(Limit.Burst, bucket.Left + refilled);
}

bool Allowance::Take(const std::string& key, Clock::time_point now) {
    const std::lock_guard lock(Mutex);
    if (Buckets.size() >= KeysKept) {
        std::erase_if(Buckets, [&](const auto& entry) { return LeftAt(entry.second, now) >= Limit.Burst; });
    }
    const auto [place, added] = Buckets.try_emplace(key, Bucket{static_cast<double>(Limit.Burst), now});
    Bucket& bucket = place->second;
    bucket.Left = LeftAt(bucket, now);
    bucket.Counted = now;
    if (bucket.Left < 1) return false;
    bucket.Left -= 1;
    return true;
}

Allowance::Clock::duration Allowance::Wait(const std::string& key, Clock::time_point now) {
    const std::lock_guard lock(Mutex);
    const auto found = Buckets.find(key);
    const double left = found == Buckets.end() ? Limit.Burst : LeftAt(found->second, now);
    if (left >= 1) return Clock::duration::zero();
    // Up, so that a key a hair short of an action is not told that it has one.
    return std::chrono::ceil<Clock::duration>((1 - left) * std::chrono::duration<double>(Limit.Refill));
}

}  // namespace server
