/*
 * Marks the grid cells that samples of shadow-casting triangles fall in, then marches rays through
 * them. The constructor turns corners into cell units, AddTriangle covers each triangle with
 * parallel segments, and AddSegment sets the cells along them. FreeDistance only reads the grid,
 * through the same IndexOf that the filling uses.
 */
#include "engine/render/bake/voxels.h"

#include <algorithm>

namespace render {

using engine::Vec3;

namespace {

constexpr float SampleSpacing = 0.7f;  ///< In cells; close enough to leave no holes.
constexpr float LongestSampledEdge = 60;

}  // namespace

// The grid is shifted so that floors and walls on round numbers lie inside a cell, not on the border of two.
Voxels::Voxels(const Model& model, const Bounds& region)
    : Origin(glm::floor(region.Min) - CellSize * 0.75f),
      Count(glm::ceil((region.Max - Origin) / CellSize)),
      Filled(size_t(Count.x) * Count.y * Count.z) {
    // With region.Min.x at 0, a wall at x = 3 lands at (3 + 0.15) / 0.2 = 15.75, inside cell 15.
    const auto corner = [&](uint32_t at) { return (model.Vertices[model.Indices[at]].Position - Origin) / CellSize; };
    for (const Facet& facet : model.Facets) {
        if (!facet.CastsShadow) continue;
        for (uint32_t at = facet.FirstIndex; at < facet.FirstIndex + facet.IndexCount; at += 3) {
            AddTriangle(corner(at), corner(at + 1), corner(at + 2));
        }
    }
}

// `direction` must have length 1, since each step adds it once in cells and CellSize to the
// distance. The starting cell counts too, so a ray that begins in a filled one gets 0.
float Voxels::FreeDistance(Vec3 from, Vec3 direction, float reach) const {
    Vec3 cell = (from - Origin) / CellSize;
    for (float distance = 0; distance < reach; distance += CellSize, cell += direction) {
        const int index = IndexOf(cell);
        if (index < 0) break;
        if (Filled[index]) return distance;
    }
    return reach;
}

void Voxels::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    if (glm::any(glm::lessThan(glm::max(a, glm::max(b, c)), Vec3(0))) ||
        glm::any(glm::greaterThan(glm::min(a, glm::min(b, c)), Vec3(Count)))) {
        return;
    }
    // Name the corners so that ab is the longest edge and bc the shortest.
    if (glm::distance(a, c) > glm::distance(a, b)) std::swap(b, c);
    if (glm::distance(b, c) > glm::distance(a, b)) std::swap(a, c);
    if (glm::distance(b, c) > glm::distance(a, c)) std::swap(a, b);

    const float length = glm::distance(a, b);
    if (length > LongestSampledEdge) {
        // Each half takes the bounds test again, so parts beyond the grid drop out early.
        const Vec3 middle = (a + b) / 2.f;
        AddTriangle(a, middle, c);
        AddTriangle(middle, b, c);
        return;
    }
    // An edge of 3 cells gives int(4.28) + 1 = 5 steps, 0.6 cells apart. The 1 also prevents a
    // division by zero when the corners coincide.
    const int rows = int(length / SampleSpacing) + 1;
    for (int row = 0; row <= rows; ++row) {
        const float share = float(row) / float(rows);
        AddSegment(glm::mix(a, b, share), glm::mix(a, c, share));
    }
}

void Voxels::AddSegment(Vec3 from, Vec3 to) {
    const int steps = int(glm::distance(from, to) / SampleSpacing) + 1;
    const Vec3 step = (to - from) / float(steps);
    for (int i = 0; i <= steps; ++i, from += step) {
        if (const int index = IndexOf(from); index >= 0) Filled[index] = true;
    }
}

int Voxels::IndexOf(Vec3 cell) const {
    const int x = int(cell.x), y = int(cell.y), z = int(cell.z);
    // As unsigned, a negative index becomes huge, so one comparison checks both ends.
    if (unsigned(x) >= unsigned(Count.x) || unsigned(y) >= unsigned(Count.y) || unsigned(z) >= unsigned(Count.z)) {
        return -1;
    }
    return (y * Count.z + z) * Count.x + x;
}

}  // namespace render
