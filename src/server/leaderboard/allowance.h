#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// So many actions at once for each key, such as an address, then one more each time a refill has passed.
class Allowance {
public:
    using Clock = std::chrono::steady_clock;

    struct Rate {
        int Burst = 1;
        Clock::duration Refill = std::chrono::seconds(1);
    };

    explicit Allowance(Rate rate) : Limit(rate) {}

    /// True, and one action less for the key, while it has any left.
    bool Take(const std::string& key, Clock::time_point now = Clock::now());
    /// How long until the key has one action again; zero while it has one.
    Clock::duration Wait(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double Left;
        Clock::time_point Counted;
    };

    double LeftAt(const Bucket& bucket, Clock::time_point now) const;

    Rate Limit;
    std::mutex Mutex;
    std::unordered_map<std::string, Bucket> Buckets;
};

}  // namespace server
