#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// A repeatable stream of random numbers. Game rules draw from `engine::Random()`; what is only for show (particles)
/// keeps a stream of its own, so that drawing a frame never changes a run.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) : State(seed) {}

    uint64_t Bits();
    /// From `min` up to but not including `max`; `min` when the range is empty.
    int Range(int min, int max);
    /// From `min` up to and including `max`.
    float Range(float min, float max);
    float Value() { return Range(0.f, 1.f); }

private:
    uint64_t State;
};

}  // namespace engine
