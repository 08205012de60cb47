#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace render {

/// Chance for looks alone. It is apart from the game's randomness, so what is drawn never changes what happens.
class Dice {
public:
    explicit Dice(uint32_t seed) : State(seed) {}

    uint32_t NextSeed();
    /// In [0, 1).
    float Unit();
    float Between(float low, float high) { return low + (high - low) * Unit(); }
    float Between(engine::Vec2 range) { return Between(range.x, range.y); }
    int Below(int count) { return int(NextSeed() % uint32_t(count)); }
    /// A point of the box from -1 to 1.
    engine::Vec3 InCube();
    engine::Vec3 InSphere();

private:
    uint32_t State;
};

/// A fixed value in [0, 1) for each cell of a grid.
float CellNoise(int x, int y, int z);

/// Smooth noise in [0, 1) that changes about once a unit.
float SmoothNoise(engine::Vec3 point);

}  // namespace render
