/*
 * Turns ribbons and single pictures into sprites in the draw list, with corners worked out in
 * world space for the list's camera. Both components check on loading that their picture exists.
 * The sprites point to the component's own Picture, so it must outlive the list's use of them.
 */
#include "engine/render/line.h"

#include "engine/core/content_files.h"
#include "engine/render/draw_list.h"

namespace render {

using engine::Vec3;

REGISTER_COMPONENT(Line)
REGISTER_COMPONENT(Quad)

void RequirePicture(const std::string& picture, const engine::Node& source) {
    const std::string file = fmt::format("particles/{}.svg", picture);
    if (!engine::content::Exists(file)) source.Fail(fmt::format("there is no content/{}", file));
}

void Line::OnLoad(const engine::Node& source) {
    RequirePicture(Picture, source);
}

void Line::AddTo(DrawList& list) {
    if (Points.size() < 2) return;
    const int last = int(Points.size()) - 1;
    const auto point = [&](int i) {
        // Clamping lets toEdge() ask for neighbours beyond the ends; an end point then stands in
        // for its missing neighbour.
        const Vec3 stored = Points[std::clamp(i, 0, last)];
        return Local ? Owner().ToWorld(stored) : stored;
    };
    const auto share = [&](int i) { return float(i) / float(last); };
    const auto toEdge = [&](int i) {
        // Square to both the ribbon's course and the line of sight, so the ribbon shows its full
        // width.
        const Vec3 across = engine::Normalized(glm::cross(point(i + 1) - point(i - 1), list.From.Eye - point(i)));
        return across * glm::mix(Width.x, Width.y, share(i)) / 2.f;
    };
    for (int i = 0; i < last; ++i) {
        const Vec3 from = point(i), to = point(i + 1);
        // Neighbouring pieces compute the same edge at their common point, so they join without a
        // gap. Three points give two pieces, with shares 0 to 0.5 and 0.5 to 1.
        list.Sprites.push_back({&Picture,
                                {from - toEdge(i), to - toEdge(i + 1), to + toEdge(i + 1), from + toEdge(i)},
                                Color.Rgba(),
                                Additive,
                                {share(i), share(i + 1)}});
    }
}

void Quad::OnLoad(const engine::Node& source) {
    RequirePicture(Picture, source);
}

void Quad::AddTo(DrawList& list) {
    constexpr float DecalLift = 0.015f;
    const bool isDecal = Facing == Side::Up;
    const engine::Vec2 half = Size * engine::Vec2(Owner().Scale()) / 2.f;
    const Vec3 right = Facing == Side::Camera ? list.From.Right : Owner().Right();
    const Vec3 top = Facing == Side::Camera ? list.From.Up : isDecal ? Owner().Forward() : Owner().Up();
    // The lift along the object's up axis keeps a decal from flickering against the surface it
    // lies on.
    const Vec3 centre = Owner().Position() + Owner().Up() * (isDecal ? DecalLift : 0);
    list.Sprites.push_back({.Picture = &Picture,
                            .Corners = SpriteDraw::Around(centre, right * half.x, top * half.y),
                            .Color = Color.Rgba(),
                            .Additive = Additive,
                            .IsDecal = isDecal});
}

}  // namespace render
