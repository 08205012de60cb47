#pragma once

#include <vector>

#include "engine/render/model.h"

namespace render {

/// Which small cubes of a region a model's shadow-casting faces pass through: a fast, coarse stand-in for ray casts.
class Voxels {
public:
    static constexpr float CellSize = 0.2f;

    Voxels(const Model& model, const Bounds& region);

    /// How far a ray gets, up to `reach`. Nothing outside the region stops it.
    float FreeDistance(engine::Vec3 from, engine::Vec3 direction, float reach) const;

private:
    void AddTriangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);
    void AddSegment(engine::Vec3 from, engine::Vec3 to);
    /// Negative outside the region.
    int IndexOf(engine::Vec3 cell) const;

    engine::Vec3 Origin;
    glm::ivec3 Count;
    std::vector<bool> Filled;
};

}  // namespace render
