#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace render {

/// The bare form of one model part: polygons, without colours or normals.
///
/// A part made of rings is divided into sections, so that each ring can have its own colour and bones.
struct Shell {
    struct Point {
        engine::Vec3 Position;
        int Section = 0;
    };
    /// Corners run so that cross(b - a, c - a) points outward. A face may be concave.
    struct Face {
        std::vector<int> Corners;
        int Section = 0;
        bool IsCap = false;  ///< Stays flat even when the rest is shaded smoothly.
    };

    std::vector<Point> Points;
    std::vector<Face> Faces;

    /// Points outward; its length is the face's area.
    engine::Vec3 AreaVector(const Face& face) const;
    /// Triples of positions in `face.Corners`.
    std::vector<int> Triangulate(const Face& face) const;
    void TurnInsideOut();
    void Append(const Shell& other);
};

struct Ring {
    engine::Vec3 Centre{0};
    engine::Vec2 Radius{0};
    float Squareness = 0;  ///< 0 is an ellipse, 1 the rectangle round it.
    int Section = 0;
};

struct LoftOptions {
    int Sides = 8;
    std::optional<engine::Vec3> Axis;  ///< The normal of every ring. Without it rings turn with the path.
    bool Capped = true;
};

Shell MakeLoft(std::span<const Ring> rings, const LoftOptions& options);

/// Adds a dome to both ends of a path of rings.
std::vector<Ring> WithRoundEnds(std::span<const Ring> rings);

Shell MakeEllipsoid(engine::Vec3 radius, int sides);

/// Centred on the origin. The top is scaled by `taper` and moved by `lean`, both as (x, z).
Shell MakeBox(engine::Vec3 size, float bevel, engine::Vec2 taper, engine::Vec2 lean);

/// An outline in the xy plane, given a thickness that is centred on that plane.
Shell MakeExtrusion(std::span<const engine::Vec2> outline, float depth, float bevel);

/// One face in the xy plane, seen from -z.
Shell MakePanel(std::span<const engine::Vec2> outline);

std::vector<engine::Vec2> RectangleOutline(engine::Vec2 size, float chamfer = 0);
std::vector<engine::Vec2> EllipseOutline(engine::Vec2 radius, int sides, float squareness = 0);

}  // namespace render
