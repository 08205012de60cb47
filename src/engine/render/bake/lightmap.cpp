/*
 * Works out the light that sky, ground and lamps throw on a model, as a lightmap for the larger
 * flat facets and as a colour at each vertex for the others that can be seen. BakeLight sorts the
 * facets into the two kinds, packs the charts, samples all their texels, then blurs them into the
 * image and gives the vertices their coordinates. The order matters: a texel's index depends on
 * where its chart was packed, and the blur reads neighbours that must already be sampled.
 * KeptLight goes through the bake store with a key made from the inputs.
 */
#include "engine/render/bake/lightmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "engine/render/bake/voxels.h"
#include "engine/render/noise.h"
#include "engine/render/parallel.h"

namespace render {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int LightmapWidth = 1024;
// Less than the width of the map, so a chart fits on an empty shelf whatever its size.
constexpr int LargestChart = 510;
constexpr float TexelsPerMetre = 4.5f;
constexpr float HalfDetailDistance = 9;
constexpr float SmallestChartedLength = 2.2f, SmallestChartedArea = 1.2f;

constexpr Vec3 OccluderMargin(10, 12, 10);
constexpr int OcclusionRays = 10;
constexpr float OcclusionReach = 2.4f;
constexpr float DeepestOcclusion = 0.86f;
constexpr float RayLift = Voxels::CellSize * 1.2f;  ///< Clears the cells of the surface itself.
constexpr float LampHousing = 0.7f;                 ///< What lies this close to a lamp does not shade it.
constexpr float MottleSize = 2.7f, MottleDepth = 0.3f;

struct Axes {
    Vec3 Across, Up;
};

Axes AxesOf(Vec3 normal) {
    // The helper axis must not be near parallel to the normal, or the cross product shrinks
    // towards zero and cannot be normalised; floors and ceilings therefore use z in place of y.
    const Vec3 across = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1)));
    return {across, glm::cross(across, normal)};
}

std::span<const Vertex> VerticesOf(const Model& model, const Facet& facet) {
    return std::span(model.Vertices).subspan(facet.FirstVertex, facet.VertexCount);
}

// Gives the light at a point. Its rays and occluders are made in the constructor and only read
// afterwards, so the workers of ParallelFor share one sampler. It refers to the settings and the
// model's lamps, which must outlive it.
class LightSampler {
public:
    LightSampler(const Model& model, const BakeSettings& settings)
        : Settings(settings),
          Lamps(model.Lamps),
          Occluders(model, {settings.ViewRegion.Min - OccluderMargin * Vec3(1, 0.1f, 1),
                            settings.ViewRegion.Max + OccluderMargin}) {
        // Directions spread over a hemisphere, denser where light counts for more; in several turns.
        const float goldenAngle = std::numbers::pi_v<float> * (3 - std::sqrt(5.f));
        for (int i = 0; i < Turns * OcclusionRays; ++i) {
            const int turn = i / OcclusionRays, ray = i % OcclusionRays;
            // Each ray of each turn has its own slice of 0 to 1: ray 0 of turn 0 gets 0.0125, ray
            // 9 of turn 3 gets 0.9875. The square roots below make unit vectors weighted by the
            // cosine to the normal, so Openness can take a plain average.
            const float spread = (float(ray) + (float(turn) + 0.5f) / Turns) / OcclusionRays;
            const float angle = goldenAngle * float(ray) + std::numbers::pi_v<float> * 2 * float(turn) / Turns;
            Rays.emplace_back(std::cos(angle) * std::sqrt(spread), std::sin(angle) * std::sqrt(spread),
                              std::sqrt(1 - spread));
        }
    }

    /// Neighbouring texels take different turns, so that blurring them adds their rays together.
    Vec3 At(Vec3 point, Vec3 normal, int turn = 0) const {
        const Vec3 lifted = point + normal * RayLift;
        // Points at or below height zero are judged from just above it.
        const Vec3 origin(lifted.x, std::max(lifted.y, RayLift), lifted.z);
        const float openness = Openness(origin, normal, turn);
        // A surface facing up takes the sky's light, one facing down the ground's, and a wall half
        // of each.
        const Vec3 ambient = glm::mix(Settings.GroundLight, Settings.SkyLight, normal.y / 2 + 0.5f);
        const float mottle = 1 + MottleDepth * (SmoothNoise(point / MottleSize) - 0.5f);
        // Lamps are dimmed less in corners than the ambient light: an openness of 0.49 leaves 0.49
        // of the ambient but 0.7 of the lamps.
        return (ambient * openness + LampLight(origin, normal) * std::sqrt(openness)) * mottle;
    }

    static constexpr int Turns = 4;

private:
    float Openness(Vec3 origin, Vec3 normal, int turn) const {
        const Axes axes = AxesOf(normal);
        float blocked = 0;
        for (const Vec3& ray : std::span(Rays).subspan(turn * OcclusionRays, OcclusionRays)) {
            const Vec3 direction = axes.Across * ray.x + axes.Up * ray.y + normal * ray.z;
            const float free = Occluders.FreeDistance(origin, direction, OcclusionReach) / OcclusionReach;
            // Squaring makes near obstacles count for much more than far ones: free for half the
            // reach, a ray is 0.75 blocked; free for nine tenths, only 0.19.
            blocked += 1 - free * free;
        }
        return 1 - DeepestOcclusion * blocked / OcclusionRays;
    }

    Vec3 LampLight(Vec3 origin, Vec3 normal) const {
        constexpr float Wrap = 0.25f;  // Stands in for light that has bounced.
        Vec3 sum(0);
        for (const Lamp& lamp : Lamps) {
            const Vec3 offset = lamp.Position - origin;
            const float squared = glm::dot(offset, offset);
            // A lamp exactly at the origin has no direction and would divide by zero. Beyond the
            // range the squared falloff would grow again, so the lamp must be dropped here.
            if (squared >= lamp.Range * lamp.Range || squared == 0) continue;
            const float distance = std::sqrt(squared), reach = distance - LampHousing;
            // Comes to 0.75 times the cosine plus 0.25, so a surface is lit until it is turned
            // some 109 degrees from the lamp.
            const float facing = glm::mix(glm::dot(normal, offset) / distance, 1.f, Wrap);
            if (facing <= 0) continue;
            const bool isShaded = Occluders.FreeDistance(origin, offset / distance, reach) < reach;
            const float falloff = 1 - distance / lamp.Range;
            sum += lamp.Color * (facing * falloff * falloff * (isShaded ? Wrap : 1));
        }
        return sum * Settings.LampPower;
    }

    const BakeSettings& Settings;
    const std::vector<Lamp>& Lamps;
    Voxels Occluders;
    std::vector<Vec3> Rays;
};

/// A facet's patch of the lightmap. The centres of its outermost texels lie on the facet's rim.
struct Chart {
    // Points into the model's facets, so the model must outlive the chart.
    const Facet* Owner;
    Vec3 Normal, Corner;
    Axes Directions;
    Vec2 Size;
    glm::ivec2 Texels;
    glm::ivec2 Place{0};

    // Texels on the rim leave one gap fewer than there are texels: 3 m across 4 texels is 1 m
    // each. This needs at least 2 texels each way, which ChartFor sees to.
    Vec2 TexelSize() const { return Size / Vec2(Texels - 1); }
    size_t IndexOf(int x, int y) const { return size_t(Place.y + y) * LightmapWidth + Place.x + x; }
};

std::optional<Chart> ChartFor(const Model& model, const Facet& facet, const Bounds& viewRegion) {
    const Vertex& first = model.Vertices[facet.FirstVertex];
    if (!facet.IsFlat || first.Glow >= 1) return {};
    const Axes axes = AxesOf(first.Normal);
    Vec2 low(0), high(0);
    for (const Vertex& vertex : VerticesOf(model, facet)) {
        const Vec3 offset = vertex.Position - first.Position;
        const Vec2 flat(glm::dot(offset, axes.Across), glm::dot(offset, axes.Up));
        low = glm::min(low, flat), high = glm::max(high, flat);
    }
    // A facet without width still gets a size above zero, since texel coordinates are later
    // divided by it.
    const Vec2 size = glm::max(high - low, 0.001f);
    // Left to its vertices only when both short and small: 2 by 0.5 m gets no chart, but 2 by 0.7
    // m does for its area and 3 by 0.1 m for its length.
    if (std::max(size.x, size.y) < SmallestChartedLength && size.x * size.y < SmallestChartedArea) return {};

    const Bounds extent = ExtentOf(model, facet);
    const float distance = viewRegion.DistanceTo(glm::clamp(viewRegion.Centre(), extent.Min, extent.Max));
    // Detail thins out with distance from the view region: 4.5 texels a metre inside it, 2.25 at 9
    // m and 0.9 at 18 m.
    const float density = TexelsPerMetre / (1 + std::pow(distance / HalfDetailDistance, 2.f));
    const glm::ivec2 texels = glm::clamp(glm::ivec2(size * density) + 1, 2, LargestChart);
    return Chart{&facet, first.Normal, first.Position + axes.Across * low.x + axes.Up * low.y, axes, size, texels};
}

/// Puts the charts on shelves below the first row, which stays neutral. Returns the height used.
int Pack(std::vector<Chart>& charts) {
    // With the tallest first, the first chart on a shelf sets its height and the rest fit beneath.
    // Pack moves the charts about, so pointers to them may be taken only afterwards.
    std::ranges::stable_sort(charts, std::greater{}, [](const Chart& chart) { return chart.Texels.y; });
    glm::ivec2 next(0, 1);
    int bottom = 1;
    for (Chart& chart : charts) {
        if (next.x + chart.Texels.x > LightmapWidth) next = {0, bottom};
        chart.Place = next;
        next.x += chart.Texels.x;
        bottom = std::max(bottom, next.y + chart.Texels.y);
    }
    // Without charts this is 1, which still leaves room for the neutral row.
    return bottom;
}

/// The light of every texel before blurring, laid out as the lightmap is. Rows are shared out, not charts: the ground
/// alone is a large part of the work.
std::vector<Vec3> Sample(const std::vector<Chart>& charts, const LightSampler& sampler, int mapHeight) {
    std::vector<std::pair<const Chart*, int>> rows;
    for (const Chart& chart : charts) {
        for (int y = 0; y < chart.Texels.y; ++y) rows.emplace_back(&chart, y);
    }
    std::vector<Vec3> light(size_t(LightmapWidth) * mapHeight);
    // Charts do not overlap, so each row writes texels of its own and the workers need no lock.
    ParallelFor(rows.size(), [&](size_t row) {
        const auto [chart, y] = rows[row];
        const Vec3 stepX = chart->Directions.Across * chart->TexelSize().x;
        const Vec3 start = chart->Corner + chart->Directions.Up * chart->TexelSize().y * float(y);
        for (int x = 0; x < chart->Texels.x; ++x) {
            light[chart->IndexOf(x, y)] = sampler.At(start + stepX * float(x), chart->Normal, x % 2 + y % 2 * 2);
        }
    });
    return light;
}

void Paint(const Chart& chart, const std::vector<Vec3>& light, Image& lightmap) {
    const int width = chart.Texels.x, height = chart.Texels.y;
    // Past the rim the blur turns back into the chart, so that its neighbours on the map do not
    // bleed in. Index -1 becomes 1 and count becomes count - 2, which also keeps odd and even, and
    // with them the turn of the rays that the texel used.
    const auto mirrored = [](int at, int count) { return at < 0 ? 1 : at < count ? at : count - 2; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Vec3 blurred(0);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Weights of 4 in the middle, 2 at the sides and 1 at the corners add up to
                    // 16. Each of the four turns gets exactly a quarter of the sum, so every
                    // blurred texel draws evenly on all 40 rays.
                    const float weight = float((2 - std::abs(dx)) * (2 - std::abs(dy))) / 16;
                    blurred += light[chart.IndexOf(mirrored(x + dx, width), mirrored(y + dy, height))] * weight;
                }
            }
            lightmap.Set(chart.Place.x + x, chart.Place.y + y, {blurred / BakedLight::LightmapRange, 1});
        }
    }
}

void Write(const BakedLight& light, engine::bakes::Bytes& bytes) {
    Write(light.Lightmap, bytes);
    bytes.Add(light.LightmapUv).Add(light.VertexLight);
}

// Takes the parts in the order in which Write adds them; the two must change together. A reader
// that has failed gives nothing, not half a bake.
std::optional<BakedLight> Read(engine::bakes::Reader& reader) {
    BakedLight light;
    auto lightmap = ReadImage(reader);
    if (!lightmap) return {};
    light.Lightmap = std::move(*lightmap);
    light.LightmapUv = reader.TakeVector<Vec2>();
    light.VertexLight = reader.TakeVector<Vec3>();
    if (reader.Failed()) return {};
    return light;
}

}  // namespace

Bounds ExtentOf(const Model& model, const Facet& facet) {
    Bounds extent;
    for (const Vertex& vertex : VerticesOf(model, facet)) extent.Add(vertex.Position);
    return extent;
}

bool CanBeSeen(const Model& model, const Facet& facet, const Bounds& viewRegion) {
    const Vertex& vertex = model.Vertices[facet.FirstVertex];
    // Picks the corner of the region furthest along the normal. If even that lies behind the
    // facet's plane, the whole region does: a floor at height 5 is not seen from a region that
    // ends at 3.
    const Vec3 furthestInFront = glm::mix(viewRegion.Min, viewRegion.Max, glm::greaterThan(vertex.Normal, Vec3(0)));
    return !facet.IsFlat || glm::dot(furthestInFront - vertex.Position, vertex.Normal) > 0;
}

BakedLight BakeLight(const Model& model, const BakeSettings& settings) {
    const LightSampler sampler(model, settings);
    BakedLight baked;
    // Vertices that are charted or cannot be seen keep this 1.
    baked.VertexLight.assign(model.Vertices.size(), Vec3(1));
    std::vector<Chart> charts;
    std::vector<uint32_t> uncharted;
    for (const Facet& facet : model.Facets) {
        if (!CanBeSeen(model, facet, settings.ViewRegion)) continue;
        if (const auto chart = ChartFor(model, facet, settings.ViewRegion)) {
            charts.push_back(*chart);
            continue;
        }
        for (uint32_t i = facet.FirstVertex; i < facet.FirstVertex + facet.VertexCount; ++i) {
            uncharted.push_back(i);
        }
    }
    ParallelFor(uncharted.size(), [&](size_t i) {
        const Vertex& vertex = model.Vertices[uncharted[i]];
        // No blur follows here, so a vertex has only the ten rays of turn 0.
        baked.VertexLight[uncharted[i]] = sampler.At(vertex.Position, vertex.Normal);
    });

    // Pack also gives each chart its place, so it must run before Sample and before the
    // coordinates are worked out.
    baked.Lightmap = Image(LightmapWidth, Pack(charts));
    const Vec2 mapSize(baked.Lightmap.Width, baked.Lightmap.Height);
    // One texel of the neutral row, holding a light of 1 in the map's scale.
    baked.Lightmap.Set(0, 0, {Vec3(1 / BakedLight::LightmapRange), 1});
    const std::vector<Vec3> light = Sample(charts, sampler, baked.Lightmap.Height);
    ParallelFor(charts.size(), [&](size_t i) { Paint(charts[i], light, baked.Lightmap); });
    baked.LightmapUv.assign(model.Vertices.size(), baked.UnchartedUv());
    for (const Chart& chart : charts) {
        for (uint32_t i = chart.Owner->FirstVertex; i < chart.Owner->FirstVertex + chart.Owner->VertexCount; ++i) {
            const Vec3 offset = model.Vertices[i].Position - chart.Corner;
            const Vec2 flat(glm::dot(offset, chart.Directions.Across), glm::dot(offset, chart.Directions.Up));
            // The half leads to texel centres, as the rim lies on them: a chart of 4 texels placed
            // at 10 runs from 10.5 to 13.5 before the division by the map's size.
            baked.LightmapUv[i] = (Vec2(chart.Place) + 0.5f + flat / chart.TexelSize()) / mapSize;
        }
    }
    return baked;
}

BakedLight KeptLight(const Model& model, const BakeSettings& settings) {
    engine::bakes::Key inputs;
    AddShape(model, inputs);
    inputs.Add(model.Lamps).Add(settings);
    return engine::bakes::Baked<BakedLight>(
        "light", inputs, [&] { return BakeLight(model, settings); }, Write, Read);
}

}  // namespace render
