#pragma once

#include <vector>

#include "engine/render/image.h"
#include "engine/render/model.h"

namespace render {

struct BakeSettings {
    Bounds ViewRegion;  ///< Where cameras can be. Detail falls with the distance from it.
    engine::Vec3 SkyLight, GroundLight;
    float LampPower = 1;
};

/// All the light that falls on scenery but the sun's: sky and ground light less occlusion, and lamps with shadows.
///
/// Large flat facets get a patch of the lightmap, the rest a value at each vertex. The light at a point is the
/// product of both, and whichever is not used is 1.
struct BakedLight {
    static constexpr float LightmapRange = 2;  ///< The light that a white texel stands for.

    Image Lightmap;
    std::vector<engine::Vec2> LightmapUv;   ///< By vertex.
    std::vector<engine::Vec3> VertexLight;  ///< By vertex.

    /// Where the vertices that have light of their own look in the lightmap: at a neutral texel.
    engine::Vec2 UnchartedUv() const { return 0.5f / engine::Vec2(Lightmap.Width, Lightmap.Height); }
    bool IsCharted(size_t vertex) const { return LightmapUv[vertex] != UnchartedUv(); }
};

BakedLight BakeLight(const Model& model, const BakeSettings& settings);
/// The same, from the bake cache when it holds the light of this model in this setting.
BakedLight KeptLight(const Model& model, const BakeSettings& settings);

/// False for a flat facet that turns its back on the whole region.
bool CanBeSeen(const Model& model, const Facet& facet, const Bounds& viewRegion);

Bounds ExtentOf(const Model& model, const Facet& facet);

}  // namespace render
