#include "engine/core/random.h"

namespace engine {

uint64_t RandomStream::Bits() {
    // SplitMix64: any seed is a good one, and the stream is the same with every standard library.
    uint64_t z = State += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Bits() % span));
}

float RandomStream::Range(float min, float max) {
    constexpr float Top = (1 << 24) - 1;
    return min + (max - min) * (static_cast<float>(Bits() >> 40) / Top);
}

}  // namespace engine
