#include "engine/render/surfaces.h"

#include <algorithm>

#include "engine/core/read.h"
#include "engine/core/recipe.h"
#include "engine/render/noise.h"
#include "engine/render/parallel.h"

namespace render {

using engine::Vec2;
using engine::Vec3;

namespace {

ENUM(Pattern, noise, cracks, joints, blocks, panes, ribs, stripes)

/// One coat of paint: a pattern says, for each point of the tile, how much of the colour goes on.
struct Layer {
    Pattern pattern = Pattern::noise;
    Vec2 cells{4};       ///< How often the pattern repeats across and down the tile.
    int octaves = 1;     ///< Of noise.
    float width = 0.1f;  ///< Of cracks, joints and stripes, as a share of a cell's height.
    float stagger = 0;   ///< How far every second row of blocks is shifted.
    Vec2 band{0, 1};     ///< The pattern's values that give none and all of the colour.
    float patches = 1;   ///< The share of the tile that the coat reaches.
    Vec3 color{0.5f};    ///< Multiplies what lies beneath.
    bool lit = false;
    FIELDS(pattern, cells, octaves, width, stagger, band, patches, color, lit)

    float Amount(Vec2 uv, int seed) const;
};

float TilingCell(Vec2 cell, Vec2 cells, int seed) {
    const glm::ivec2 wrapped(glm::mod(cell, cells));
    return CellNoise(wrapped.x, wrapped.y, seed);
}

/// `uv` lies inside the tile, so only the corners beyond its far rims wrap round.
float TilingNoise(Vec2 uv, Vec2 cells, int octaves, int seed) {
    float sum = 0, total = 0, weight = 1;
    for (int octave = 0; octave < octaves; ++octave, cells *= 2, weight *= 0.55f) {
        const glm::ivec2 low(uv * cells);
        const glm::ivec2 high(float(low.x + 1) < cells.x ? low.x + 1 : 0, float(low.y + 1) < cells.y ? low.y + 1 : 0);
        const Vec2 within = uv * cells - Vec2(low), blend = within * within * (3.f - 2.f * within);
        const auto row = [&](int y) {
            return glm::mix(CellNoise(low.x, y, seed), CellNoise(high.x, y, seed), blend.x);
        };
        sum += weight * glm::mix(row(low.y), row(high.y), blend.y);
        total += weight;
    }
    return sum / total;
}

/// How far a point is from the border between the two scattered points nearest to it, in cells.
float BorderDistance(Vec2 uv, Vec2 cells, int seed) {
    constexpr float Raggedness = 0.22f;
    const Vec2 point = uv * cells + Raggedness * TilingNoise(uv, cells * 6.f, 1, seed);
    float nearest = 9, second = 9;
    for (int i = 0; i < 9; ++i) {
        const Vec2 cell = glm::floor(point) + Vec2(i % 3 - 1, i / 3 - 1);
        const float distance =
            glm::distance(point, cell + Vec2(TilingCell(cell, cells, seed), TilingCell(cell, cells, -seed)));
        second = std::min(second, std::max(nearest, distance));
        nearest = std::min(nearest, distance);
    }
    return second - nearest;
}

float PatternAt(const Layer& layer, Vec2 uv, int seed) {
    if (layer.pattern == Pattern::noise) return TilingNoise(uv, layer.cells, layer.octaves, seed);
    Vec2 point = uv * layer.cells;
    point.x += layer.stagger * glm::mod(std::floor(point.y), 2.f);
    const Vec2 fromRim = (0.5f - glm::abs(glm::fract(point) - 0.5f)) * Vec2(layer.cells.y / layer.cells.x, 1);
    const float inJoint = 1 - glm::smoothstep(layer.width * 0.3f, layer.width * 0.7f, std::min(fromRim.x, fromRim.y));
    switch (layer.pattern) {
        case Pattern::noise: break;
        case Pattern::cracks: return 1 - glm::smoothstep(0.f, layer.width, BorderDistance(uv, layer.cells, seed));
        case Pattern::joints: return inJoint;
        case Pattern::blocks: return TilingCell(glm::floor(point), layer.cells, seed);
        case Pattern::panes: return inJoint > 0.5f ? 0 : TilingCell(glm::floor(point), layer.cells, seed);
        case Pattern::ribs: return 2 * std::abs(glm::fract(point.x + point.y) - 0.5f);
        case Pattern::stripes: return glm::fract(point.x + point.y) < layer.width ? 1 : 0;
    }
    return 0;
}

float Layer::Amount(Vec2 uv, int seed) const {
    constexpr float PatchEdge = 0.07f;
    const float reach = patches < 1 ? engine::InverseLerp(patches + PatchEdge, patches - PatchEdge,
                                                          TilingNoise(uv, Vec2(3), 2, seed + 1))
                                    : 1;
    return reach > 0 ? reach * engine::InverseLerp(band.x, band.y, PatternAt(*this, uv, seed)) : 0;
}

}  // namespace

Image Surface::Paint() const {
    const auto layers = Layers.As<std::vector<Layer>>();
    Image image(Pixels, Pixels);
    ParallelFor(Pixels, [&](int y) {
        for (int x = 0; x < Pixels; ++x) {
            Vec3 color(0.5f);
            float lit = 0;
            int seed = int(Name.size());
            for (const Layer& layer : layers) {
                const float amount = layer.Amount((Vec2(x, y) + 0.5f) / float(Pixels), seed += 7);
                color *= glm::mix(Vec3(1), layer.color, amount);
                if (layer.lit) lit = std::max(lit, amount);
            }
            image.Set(x, y, {color, lit});
        }
    });
    return image;
}

Image Surface::KeptPaint() const {
    engine::bakes::Key inputs;
    inputs.Add(Name).Add(Size).Add(Layers).Add(Pixels);
    return engine::bakes::Baked<Image>(
        "surface", inputs, [&] { return Paint(); }, Write, ReadImage);
}

const std::vector<Surface>& Surfaces() {
    static const std::vector<Surface> surfaces = [] {
        std::vector<Surface> all{{"plain"}};
        const engine::Node file = engine::content::LoadRecipe("render", "surfaces");
        for (const auto& [name, surface] : file.Entries()) {
            surface.AllowOnly({"size", "layers"});
            all.push_back({name, surface.Require("size").As<float>(), surface.Require("layers")});
        }
        return all;
    }();
    return surfaces;
}

int FindSurface(const engine::Node& name) {
    const auto found = std::ranges::find(Surfaces(), name.Text(), &Surface::Name);
    if (found == Surfaces().end()) name.Fail(fmt::format("content/render/surfaces.yaml has no '{}'", name.Text()));
    return int(found - Surfaces().begin());
}

}  // namespace render
