#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// Amounts and counters stop at the ends of their range rather than wrap round.
constexpr int SaturatingAdd(int a, int b) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, Limits::min(), Limits::max()));
}

constexpr int SaturatingMultiply(int a, int b) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} * b, Limits::min(), Limits::max()));
}
