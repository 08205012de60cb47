#pragma once

#include <string>
#include <vector>

#include "engine/render/drawable.h"

namespace render {

/// A ribbon through some points that always faces the camera: a tracer or a beam.
class Line : public Drawable {
public:
    void AddTo(DrawList& list) override;

    std::vector<engine::Vec3> Points;
    bool Local = false;         ///< Whether the points are in its object's space, not the world's.
    engine::Vec2 Width{0.05f};  ///< At the first point and at the last.
    engine::Color Color;
    std::string Picture = "beam";  ///< In content/particles; its width runs along the line.
    float Additive = 1;
    FIELDS(Points, Local, Width, Color, Picture, Additive)

private:
    void OnLoad(const engine::Node& source) override;
};

/// One flat, unlit picture in the world: a mark on a wall, a glare, a flash.
class Quad : public Drawable {
public:
    /// Which of its object's axes it is seen from, if it does not turn to the camera.
    MEMBER_ENUM(Side, Camera, Up, Forward)

    void AddTo(DrawList& list) override;

    std::string Picture = "glow";  ///< In content/particles.
    engine::Vec2 Size{1};
    engine::Color Color;
    float Additive = 0;  ///< 0 covers what is behind, 1 adds light to it.
    Side Facing = Side::Camera;
    FIELDS(Picture, Size, Color, Additive, Facing)

private:
    void OnLoad(const engine::Node& source) override;
};

}  // namespace render
