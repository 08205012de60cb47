#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/lighting.h"
#include "engine/render/model.h"

namespace render {

struct BakedLight;
struct BakeSettings;

/// What a place's light is baked with.
BakeSettings LightSettings(const Bounds& viewRegion, const Lighting& lighting);

/// Draws the sun's shadow maps. Kept for the whole run, so that its code is made once.
gl::Program& ShadowCasterProgram();

/// Scenery on the graphics device: cut into chunks that can be culled, with its lightmap and sun shadow.
class BakedScenery {
public:
    struct Chunk {
        Bounds Extent;
        size_t FirstIndex = 0, IndexCount = 0;
        bool IsGlossy = false;  ///< Some of it mirrors the sky.
        bool IsSunlit = false;  ///< Some of it faces the sun.
        bool IsSmall = false;   ///< Only small facets whose light is at their vertices.
        /// For small facets, the extent of the rest of their part of the place, which they are drawn before: they are
        /// the sills, frames and signs on its walls.
        Bounds Among;
    };

    /// Gives the light of a place, from the bake cache when it is kept there.
    using LightSource = std::function<BakedLight(const Model&, const BakeSettings&)>;

    /// Changes the present target.
    BakedScenery(const Model& model, const Bounds& viewRegion, const Lighting& lighting, const LightSource& light);

    gl::Geometry Triangles{3, 3, 4, 4, 2, 3};
    std::vector<Chunk> Chunks;
    std::set<int> UsedSurfaces;
    std::optional<gl::Texture> Lightmap;
    gl::Target ShadowMap;
    engine::Mat4 WorldToShadow;   ///< To the shadow map's clip space.
    engine::Vec3 UnchartedLight;  ///< What the lightmap holds where it has no patch.

private:
    void DrawShadowMap(const Model& model);
    void Upload(const Model& model, const BakedLight& light, const Bounds& viewRegion, engine::Vec3 toSun);
};

}  // namespace render
