#pragma once

#include <string>
#include <vector>

#include "engine/render/lighting.h"
#include "engine/render/view.h"

namespace render {

class Scenery;

struct MeshDraw {
    const Model* Source;
    std::vector<engine::Mat4> Bones;  ///< From the model's space to the world's, for each of its bones.
    engine::Vec4 Tint;
    float Rim;
    engine::Vec3 Centre;
    float Radius;
};

struct PointLight {
    engine::Vec3 Position;
    engine::Vec3 Color;
    float Range;
};

/// An unlit, blended rectangle showing content/particles/`Picture`.svg.
struct SpriteDraw {
    const std::string* Picture;
    std::array<engine::Vec3, 4> Corners;  ///< Bottom left, bottom right, top right, top left.
    engine::Vec4 Color;
    float Additive = 0;         ///< 0 covers what is behind, 1 adds light to it.
    engine::Vec2 Across{0, 1};  ///< The part of the picture's width that it shows.
    bool IsDecal = false;       ///< Lies on a surface, so it is drawn before the other sprites.

    static std::array<engine::Vec3, 4> Around(engine::Vec3 centre, engine::Vec3 toRight, engine::Vec3 toTop) {
        return {centre - toRight - toTop, centre + toRight - toTop, centre + toRight + toTop, centre - toRight + toTop};
    }
};

/// Everything that one pass draws.
struct DrawList {
    View From;
    Lighting Light;
    std::vector<Scenery*> Places;
    std::vector<MeshDraw> Meshes;
    std::vector<PointLight> Lights;
    std::vector<PointLight> BakedLights;  ///< Already part of the scenery, so they light meshes only.
    std::vector<SpriteDraw> Sprites;
    float Grey = 0;
};

/// Fails `source` unless content/particles has that picture.
void RequirePicture(const std::string& picture, const engine::Node& source);

}  // namespace render
