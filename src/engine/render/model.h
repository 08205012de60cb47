#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/bake_cache.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace render {

/// An axis-aligned box, empty until something is added.
struct Bounds {
    engine::Vec3 Min{std::numeric_limits<float>::max()};
    engine::Vec3 Max{std::numeric_limits<float>::lowest()};

    void Add(engine::Vec3 point) {
        Min = glm::min(Min, point);
        Max = glm::max(Max, point);
    }
    bool IsEmpty() const { return Min.x > Max.x; }
    engine::Vec3 Centre() const { return (Min + Max) / 2.f; }
    engine::Vec3 Size() const { return Max - Min; }
    float Radius() const { return glm::length(Size()) / 2; }
    /// 0 for a point inside.
    float DistanceTo(engine::Vec3 point) const { return glm::distance(point, glm::clamp(point, Min, Max)); }
    engine::Vec3 Corner(int index) const {
        return {index & 1 ? Max.x : Min.x, index & 2 ? Max.y : Min.y, index & 4 ? Max.z : Min.z};
    }
    static constexpr int CornerCount = 8;
};

/// How a vertex follows the skeleton: two positions in `Model::Bones`, and the share of the second.
struct Skin {
    std::array<int, 2> Bones{0, 0};
    float Blend = 0;
};

struct Vertex {
    engine::Vec3 Position;
    engine::Vec3 Normal;
    engine::Vec3 Color;
    float Glow = 0;  ///< 1 shows the colour as it is, whatever the light.
    engine::Vec2 Uv;
    float Surface = 0;  ///< Position in `Surfaces()`.
    float Gloss = 0;
    Skin Follows;
};

/// A run of vertices with the triangles between them: one flat polygon, or one smoothly shaded part.
struct Facet {
    uint32_t FirstVertex = 0, VertexCount = 0;
    uint32_t FirstIndex = 0, IndexCount = 0;
    bool IsFlat = true;
    bool CastsShadow = true;
};

/// Three indices a triangle, ordered so that cross(b - a, c - a) points outward.
struct TriangleMesh {
    std::vector<engine::Vec3> Points;
    std::vector<int> Indices;
};

/// A light that is part of a model. Scenery bakes it in.
struct Lamp {
    engine::Vec3 Position;
    engine::Vec3 Color;  ///< Times its power.
    float Range = 0;
    float Halo = 0;  ///< Width of the glare round it.
};

/// A template, such as a fire, that scenery puts at a point of its model.
struct Attachment {
    std::string Template;
    engine::Vec3 Position;
    float Scale = 1;
};

/// What a recipe of content/models builds. Needs no graphics device.
struct Model {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Facet> Facets;
    Bounds Extent;

    TriangleMesh Solid;                  ///< What rays, bodies and feet meet: the parts marked `solid`.
    std::vector<std::string> Bones{""};  ///< The first is the model's own object.
    std::vector<Lamp> Lamps;
    std::vector<Attachment> Attachments;

    int TriangleCount() const { return int(Indices.size() / 3); }
};

constexpr int MaxBones = 48;

/// Adds the vertices, triangles and facets of a model to the inputs of a bake.
void AddShape(const Model& model, engine::bakes::Key& inputs);

/// Builds content/models/`path`.yaml once and keeps it. Each `variant` makes the recipe's choices differently.
/// A broken recipe is reported and gives an empty model.
const Model& LoadModel(const std::string& path, int variant = 0, const engine::Node& arguments = {});

/// Builds an expanded recipe; docs/content/models.md describes the language. Throws a ContentError.
Model BuildModel(const engine::Node& recipe, int variant = 0);

}  // namespace render
