/*
 * Gives repeatable randomness: Dice steps a counter and scrambles it, while the noise functions
 * hash grid cells and blend between them, so equal seeds or points give equal values.
 */
#include "engine/render/noise.h"

namespace render {

using engine::Vec3;

namespace {

uint32_t Scramble(uint32_t value) {
    value = (value ^ (value >> 16)) * 0x7feb352dU;
    value = (value ^ (value >> 15)) * 0x846ca68bU;
    return value ^ (value >> 16);
}

float ToUnit(uint32_t value) {
    // A float holds 24 bits exactly; all 32 could round up to 1.
    return float(value >> 8) / float(1 << 24);
}

}  // namespace

uint32_t Dice::NextSeed() {
    State += 0x9e3779b9U;
    return Scramble(State);
}

float Dice::Unit() {
    return ToUnit(NextSeed());
}

Vec3 Dice::InCube() {
    // Braces fix the order of the three throws; parentheses would not.
    return Vec3{Between(-1, 1), Between(-1, 1), Between(-1, 1)};
}

Vec3 Dice::InSphere() {
    Vec3 point = InCube();
    while (glm::dot(point, point) > 1) point = InCube();
    return point;
}

float CellNoise(int x, int y, int z) {
    // Scramble turns 0 into 0, so the 1 keeps cell 0, 0, 0 from that; unsigned arithmetic lets
    // negative cells wrap.
    return ToUnit(Scramble(uint32_t(x) * 0x8da6b343U + uint32_t(y) * 0xd8163841U + uint32_t(z) * 0xcb1ab31fU + 1));
}

float SmoothNoise(Vec3 point) {
    // Rounds down where a cast would round toward 0, so -0.3 lies in cell -1, 0.7 of the way
    // along.
    const Vec3 corner = glm::floor(point);
    const Vec3 blend = glm::smoothstep(Vec3(0), Vec3(1), point - corner);
    const glm::ivec3 cell(corner);
    const auto alongX = [&](int y, int z) {
        return glm::mix(CellNoise(cell.x, cell.y + y, cell.z + z), CellNoise(cell.x + 1, cell.y + y, cell.z + z),
                        blend.x);
    };
    const auto alongY = [&](int z) { return glm::mix(alongX(0, z), alongX(1, z), blend.y); };
    return glm::mix(alongY(0), alongY(1), blend.z);
}

}  // namespace render
