#include "engine/render/gpu/baked_scenery.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "engine/render/bake/lightmap.h"
#include "engine/render/gpu/shaders.h"

namespace render {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int ShadowMapSize = 2048;
constexpr Vec3 ShadowMargin(14, 16, 18);
constexpr float CasterReach = 90;  ///< How far toward the sun things can stand and still cast a shadow.
constexpr float ChunkSize = 24;
constexpr int LargeFacetGroup = 1000;
constexpr float SmallFacet =
    2.2f;  ///< Across which the fog changes so little that it can be worked out at the corners.

struct SceneryVertex {
    Vec3 Position, Normal;
    Vec4 Color, Surface;
    Vec2 LightmapUv;
    Vec3 Light;
};

Mat4 SunProjection(const Bounds& viewRegion, Vec3 toSun) {
    const Bounds region{viewRegion.Min - ShadowMargin * Vec3(1, 0.1f, 1), viewRegion.Max + ShadowMargin};
    const Mat4 toLight = glm::mat4_cast(glm::inverse(engine::LookRotation(-toSun)));
    Bounds seen;
    for (int i = 0; i < Bounds::CornerCount; ++i) seen.Add(toLight * Vec4(region.Corner(i), 1));
    return glm::ortho(seen.Min.x, seen.Max.x, seen.Min.y, seen.Max.y, seen.Min.z - CasterReach,
                      seen.Max.z + CasterReach) *
           toLight;
}

void AppendIndices(const Model& model, const Facet& facet, std::vector<uint32_t>& indices) {
    const auto first = model.Indices.begin() + facet.FirstIndex;
    indices.insert(indices.end(), first, first + facet.IndexCount);
}

/// A place, and whether it mirrors, faces the sun and is small: what the shader has to work out for it differs.
using ChunkKey = std::tuple<int, int, bool, bool, bool>;

/// Facets that are large or far off would stretch a chunk until it is always in sight, so they keep to themselves.
ChunkKey ChunkOf(const Model& model, const Facet& facet, const Bounds& extent, const Bounds& viewRegion, Vec3 toSun,
                 const BakedLight& light) {
    bool isGlossy = false, isSunlit = !facet.IsFlat, isCharted = false;
    for (uint32_t i = facet.FirstVertex; i < facet.FirstVertex + facet.VertexCount; ++i) {
        isGlossy |= model.Vertices[i].Gloss > 0;
        isSunlit |= glm::dot(model.Vertices[i].Normal, toSun) > 0;
        isCharted |= light.IsCharted(i);
    }
    const bool isSmall = !isCharted && glm::all(glm::lessThanEqual(extent.Size(), Vec3(SmallFacet)));
    if (extent.Radius() > ChunkSize || viewRegion.DistanceTo(extent.Centre()) > ChunkSize)
        return {LargeFacetGroup, 0, isGlossy, isSunlit, isSmall};
    const glm::ivec3 cell(glm::floor(extent.Centre() / ChunkSize));
    return {cell.x, cell.z, isGlossy, isSunlit, isSmall};
}

}  // namespace

gl::Program& ShadowCasterProgram() {
    // Never destroyed, as the device may be gone by the time statics are.
    static gl::Program* const program = [] {
        const shaders::Sources sources = shaders::ShadowCaster();
        return new gl::Program(sources.Vertex, sources.Fragment);
    }();
    return *program;
}

BakeSettings LightSettings(const Bounds& viewRegion, const Lighting& lighting) {
    return {viewRegion, lighting.SkyLight.Rgb(), lighting.GroundLight.Rgb(), lighting.LampPower};
}

BakedScenery::BakedScenery(const Model& model, const Bounds& viewRegion, const Lighting& lighting,
                           const LightSource& source)
    : ShadowMap(ShadowMapSize, ShadowMapSize, gl::Target::Kind::ShadowMap),
      WorldToShadow(SunProjection(viewRegion, lighting.ToSun())) {
    DrawShadowMap(model);

    const BakedLight light = source(model, LightSettings(viewRegion, lighting));
    Lightmap.emplace(light.Lightmap);
    const Image::Pixel& neutral = light.Lightmap.At(0, 0);
    UnchartedLight = Vec3(neutral.R, neutral.G, neutral.B) / 255.f;
    Upload(model, light, viewRegion, lighting.ToSun());
}

void BakedScenery::DrawShadowMap(const Model& model) {
    std::vector<Vec3> positions;
    for (const Vertex& vertex : model.Vertices) positions.push_back(vertex.Position);
    std::vector<uint32_t> indices;
    for (const Facet& facet : model.Facets) {
        if (facet.CastsShadow) AppendIndices(model, facet, indices);
    }
    gl::Geometry casters{3};
    casters.Upload(positions, indices);

    gl::Program& program = ShadowCasterProgram();
    program.Use();
    program.Set("uWorldToShadow", WorldToShadow);
    ShadowMap.Activate();
    gl::ClearScissor();
    gl::ClearDepth();
    // The rim stays clear, and lends its sunlight to everything beyond the map.
    gl::SetScissor(1, 1, ShadowMapSize - 2, ShadowMapSize - 2);
    gl::SetState(gl::Blend::Off, gl::Depth::TestAndWrite, gl::Cull::Off);
    casters.Draw();
    gl::ClearScissor();
    gl::TakeDrawCounts();
}

void BakedScenery::Upload(const Model& model, const BakedLight& light, const Bounds& viewRegion, Vec3 toSun) {
    // Within a chunk, the last facets come first. A model lays its sills, frames, signs and posters after the walls
    // that they are on, so the walls need not be shaded where those already cover them. The chunk is drawn with a
    // depth test that passes only what is nearer, so where two facets lie in one plane the later one still shows.
    std::vector<std::pair<const Facet*, Bounds>> seen;
    for (const Facet& facet : model.Facets) {
        if (CanBeSeen(model, facet, viewRegion)) seen.emplace_back(&facet, ExtentOf(model, facet));
    }
    std::ranges::reverse(seen);
    std::map<ChunkKey, std::pair<Bounds, std::vector<uint32_t>>> groups;
    for (const auto& [facetOf, extent] : seen) {
        const Facet& facet = *facetOf;
        auto& [bounds, indices] = groups[ChunkOf(model, facet, extent, viewRegion, toSun, light)];
        bounds.Add(extent.Min);
        bounds.Add(extent.Max);
        AppendIndices(model, facet, indices);
    }
    std::vector<uint32_t> all;
    for (const auto& [key, group] : groups) {
        const auto [x, z, isGlossy, isSunlit, isSmall] = key;
        const auto rest = groups.find({x, z, isGlossy, isSunlit, false});
        Chunks.push_back({group.first, all.size(), group.second.size(), isGlossy, isSunlit, isSmall,
                          isSmall && rest != groups.end() ? rest->second.first : group.first});
        all.insert(all.end(), group.second.begin(), group.second.end());
    }
    std::vector<SceneryVertex> vertices;
    vertices.reserve(model.Vertices.size());
    for (size_t i = 0; i < model.Vertices.size(); ++i) {
        const Vertex& from = model.Vertices[i];
        UsedSurfaces.insert(int(from.Surface));
        vertices.push_back({from.Position, from.Normal, Vec4(from.Color, from.Glow),
                            Vec4(from.Uv, from.Surface, from.Gloss), light.LightmapUv[i], light.VertexLight[i]});
    }
    Triangles.Upload(vertices, all);
}

}  // namespace render
