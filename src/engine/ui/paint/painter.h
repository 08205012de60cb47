#pragma once

#include <span>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/paint/atlas.h"

namespace ui {

class Canvas;

/// Gathers what canvases draw into batches, and then sends those to the device.
class Painter {
public:
    struct Corner {
        Vec2 Position;  ///< In the space of the graphic that is being painted.
        Vec2 Uv;
        engine::Color Color;
    };

    /// Hooks the UI into the current world's frames.
    static void Install();

    // For graphics

    /// How many pixels one of the graphic's units covers.
    float PixelsPerUnit() const;
    /// The nearest point that falls on a whole pixel.
    Vec2 Snap(Vec2 point) const;
    /// A convex shape.
    void Polygon(const Region& region, std::span<const Corner> corners, bool additive = false);
    /// The meshes and particles below an object.
    void Models(engine::Object& root);

private:
    struct State {
        engine::Mat4 Adjustment{1};  ///< Applied after an object's own place in the world.
        engine::Color Tint;
        bool Grey = false;
        std::optional<Box> Scissor;
    };

    struct Vertex {
        engine::Vec3 Position;
        Vec2 Uv;
        engine::Vec4 Color;
        float Grey;
    };

    struct Batch {
        const render::gl::Texture* Texture;
        engine::Object* Models;
        std::optional<Box> Scissor;
        size_t FirstIndex;
        size_t IndexCount = 0;
    };

    explicit Painter(std::optional<Box> screen) : Screen(screen) {}
    void Walk(engine::Object& object, const Canvas& canvas, State state);
    static bool Inherit(engine::Component& component, State& state);
    void Submit(const engine::Mat4& worldToClip) const;

    std::optional<Box> Screen;  ///< None for world canvases.
    State Current;
    engine::Mat4 ToWorld;
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Batch> Batches;
};

}  // namespace ui
