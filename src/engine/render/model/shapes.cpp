/*
 * Makes the shell of a part from its shape key. `ReadShape` looks the key up in `Kinds` and passes
 * the part to that entry's function, which reads its measures and calls a maker of boxes, lofts,
 * extrusions or panels. Cylinders, lathes, limbs and lofts all become lists of rings that go
 * through `Sweep`. Shapes are built in a fixed pose and then turned, by an axis or a facing, and
 * where the part stands in the model is left to the caller.
 */
#include "engine/render/model/shapes.h"

#include <algorithm>

#include "engine/core/content_files.h"
#include "engine/core/read.h"

namespace render {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// The values of these enums index the tables of turns below, and `Axis` also the components of a
// vector, so their order must not change alone.
ENUM(Axis, x, y, z)
ENUM(Ends, flat, round, open)
ENUM(Facing, back, front, left, right, up, down)

struct ShapeRequest {
    const Node& Value;  ///< What stands under the shape's own key.
    const Node& Part;
    int Sides;
    bool Mirrored;
};

Shell Turned(Shell shell, Vec3 eulerDegrees) {
    const engine::Quat turn = engine::FromEuler(eulerDegrees);
    for (Shell::Point& point : shell.Points) point.Position = turn * point.Position;
    return shell;
}

/// Lays a shape that was made round the y axis along the part's axis.
Shell AlongAxis(Shell shell, const Node& part) {
    // One entry for each `Axis`: the first takes +y to +x, the last takes +y to +z.
    constexpr Vec3 Turns[] = {{0, 0, -90}, {0, 0, 0}, {90, 0, 0}};
    return Turned(std::move(shell), Turns[engine::ToInt(part["axis"].Or(Axis::y))]);
}

Shell TurnedToFace(Shell shell, const Node& part) {
    constexpr Vec3 Turns[] = {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}, {0, -90, 0}, {90, 0, 0}, {-90, 0, 0}};
    return Turned(std::move(shell), Turns[engine::ToInt(part["facing"].Or(Facing::back))]);
}

template <class T>
std::vector<T> ReadAtLeast(const Node& list, size_t count) {
    if (list.Items().size() < count) list.Fail(fmt::format("expected a list of {} or more", count));
    return list.As<std::vector<T>>();
}

Shell Sweep(std::vector<Ring> rings, const ShapeRequest& request, std::optional<Vec3> axis) {
    // Round ends come from the rings of `WithRoundEnds` and open ends get nothing, so only flat
    // ones set the last option.
    const Ends ends = request.Part["ends"].Or(Ends::flat);
    if (ends == Ends::round) rings = WithRoundEnds(rings);
    return MakeLoft(rings, {request.Sides, axis, ends == Ends::flat});
}

float SquarenessOf(const Node& part) {
    return part["square"].Or(0.f);
}

Shell Box(const ShapeRequest& request) {
    const Node& part = request.Part;
    return MakeBox(request.Value.As<Vec3>(), part["bevel"].Or(0.f), part["taper"].Or(Vec2(1)),
                   part["lean"].Or(Vec2(0)));
}

Shell Sphere(const ShapeRequest& request) {
    return MakeEllipsoid(request.Value.As<Vec3>(), request.Sides);
}

// A profile point is a radius and a height. The rings are stacked along y, and the finished shell
// is then laid along the part's axis.
Shell Turn(const std::vector<Vec2>& profile, const ShapeRequest& request) {
    std::vector<Ring> rings;
    for (const Vec2& point : profile) rings.push_back({{0, point.y, 0}, Vec2(point.x), SquarenessOf(request.Part)});
    return AlongAxis(Sweep(rings, request, engine::AxisUp), request.Part);
}

Shell Cylinder(const ShapeRequest& request) {
    const Vec2 size = request.Value.As<Vec2>();
    // The value is radius and height, centred on the origin: [0.5, 2] with a `taper` of 0.6 runs
    // from radius 0.5 at y = -1 to 0.3 at y = 1.
    return Turn({{size.x, -size.y / 2}, {size.x * request.Part["taper"].Or(1.f), size.y / 2}}, request);
}

Shell Lathe(const ShapeRequest& request) {
    return Turn(ReadAtLeast<Vec2>(request.Value, 2), request);
}

std::vector<Vec3> Sagging(Vec3 from, Vec3 to, float sag) {
    constexpr int Spans = 6;
    std::vector<Vec3> path;
    for (int i = 0; i <= Spans; ++i) {
        const float share = float(i) / Spans;
        // The factor 4 * share * (1 - share) is 0 at both ends and 1 in the middle, so `sag` is
        // the greatest drop. With 0.3, the point at 1/6 hangs about 0.17 lower.
        path.push_back(glm::mix(from, to, share) - engine::AxisUp * sag * 4.f * share * (1 - share));
    }
    return path;
}

Shell Limb(const ShapeRequest& request) {
    std::vector<Vec3> path = ReadAtLeast<Vec3>(request.Value, 2);
    // Sagging keeps only the two ends of the path; points between them are dropped.
    if (const Node& sag = request.Part["sag"]) path = Sagging(path.front(), path.back(), sag.As<float>());
    const auto radii = request.Part.Require("radius").As<std::vector<Vec2>>();
    // Must come before the loop, where `radii.size() - 1` would wrap round for an empty list.
    if (radii.empty()) request.Part.Fail("a limb needs a radius");
    std::vector<Ring> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        // Spreads the radii evenly over the points, however many there are of either. With 3 radii
        // and 5 points, point 1 is at 0.5, halfway between the first two radii. The last point
        // lands exactly on the last radius, where `std::min` keeps the next index in range. A path
        // has two points or more, so the divisor is not 0.
        const float along = float(i * (radii.size() - 1)) / float(path.size() - 1);
        const auto before = size_t(along);
        const Vec2 radius = glm::mix(radii[before], radii[std::min(before + 1, radii.size() - 1)], glm::fract(along));
        rings.push_back({path[i], radius, SquarenessOf(request.Part)});
    }
    return Sweep(rings, request, {});
}

Shell Loft(const ShapeRequest& request) {
    std::vector<Ring> rings;
    for (const Node& ring : ReadAtLeast<Node>(request.Value, 2)) {
        // Besides its measures a ring may have keys of style, which are not read here but by
        // `SectionStyles`.
        ring.AllowOnly({"at", "radius", "square", "bone", "color", "shade", "glow", "gloss", "surface", "blotch"});
        // The last value is the ring's section: its position in the list, which is also that of
        // its style in `SectionStyles`.
        rings.push_back({ring.Require("at").As<Vec3>(), ring.Require("radius").As<Vec2>(),
                         ring["square"].Or(SquarenessOf(request.Part)), int(rings.size())});
    }
    std::optional<Vec3> axis;
    // Here `axis` does not turn the shape as it does for a cylinder; it goes to `MakeLoft` as a
    // unit vector, (0, 0, 1) for z.
    if (const Node& name = request.Part["axis"]) axis.emplace(0)[engine::ToInt(name.As<Axis>())] = 1;
    return Sweep(rings, request, axis);
}

Shell Extrude(const ShapeRequest& request) {
    // The depth runs along z unless turned. For y the outline's y comes to lie along z, as in a
    // plan seen from above; for x it is the outline's x that does.
    constexpr Vec3 Turns[] = {{0, -90, 0}, {90, 0, 0}, {0, 0, 0}};
    const Node& part = request.Part;
    return Turned(
        MakeExtrusion(ReadAtLeast<Vec2>(request.Value, 3), part.Require("depth").As<float>(), part["bevel"].Or(0.f)),
        Turns[engine::ToInt(part["axis"].Or(Axis::z))]);
}

Shell Panel(const ShapeRequest& request) {
    // Two items are the size of a rectangle, and three or more are the points of an outline.
    const bool isOutline = request.Value.IsList() && request.Value.Items().size() > 2;
    const auto outline = isOutline ? request.Value.As<std::vector<Vec2>>() : RectangleOutline(request.Value.As<Vec2>());
    return TurnedToFace(MakePanel(outline), request.Part);
}

Shell Disc(const ShapeRequest& request) {
    return TurnedToFace(MakePanel(EllipseOutline(request.Value.As<Vec2>(), request.Sides)), request.Part);
}

Shell Stroke(Vec2 from, Vec2 to, float width) {
    // Half a width is added at both ends, so strokes that share a point overlap there and leave no
    // notch. From (0, 0) to (2, 0) with width 1 the outline reaches from (-0.5, -0.5) to (2.5,
    // 0.5). The two points must differ, or there is no direction to normalize.
    const Vec2 along = glm::normalize(to - from) * width / 2.f, across(-along.y, along.x);
    return MakePanel(
        std::array{from - along - across, to + along - across, to + along + across, from - along + across});
}

/// Letters are strokes between points of a grid, each point written as two digits.
Shell Text(const ShapeRequest& request) {
    constexpr Vec2 Grid(4, 6);
    constexpr float Condensed = 0.8f, Advance = 6.2f * Condensed;
    const Node font = engine::content::Load("render/lettering.yaml");
    const std::string& text = request.Value.Text();
    // `height` is the distance between the lowest and highest grid points; the strokes reach half
    // their width beyond.
    const float unit = request.Part["height"].Or(1.f) / Grid.y;
    // Centres the text: three letters start at -6.56 units, and the last ends at -6.56 + 2 * 4.96
    // + 3.2 = 6.56.
    Vec2 pen(-(Advance * float(text.size() - 1) + Grid.x * Condensed) / 2, -Grid.y / 2);
    const auto place = [&](const char* digits) {
        // Inside a mirror image x is negated beforehand, so the mirror turns the letters readable
        // again. `Stroke` builds its outline from the flipped points, so the winding stays as it
        // was.
        return (pen + Vec2((digits[0] - '0') * Condensed, digits[1] - '0')) *
               Vec2(request.Mirrored ? -unit : unit, unit);
    };
    Shell shell;
    for (const char letter : text) {
        if (!font.Has(std::string(1, letter))) request.Value.Fail(fmt::format("there is no letter '{}'", letter));
        for (const Node& line : font[std::string(1, letter)].Items()) {
            const std::string& points = line.Text();
            // Points are three characters apart, two digits and a separator: "00 06 46" gives a
            // stroke up the left side and one along the top.
            for (size_t at = 3; at + 1 < points.size(); at += 3) {
                shell.Append(Stroke(place(&points[at - 3]), place(&points[at]), unit));
            }
        }
        pen.x += Advance;
    }
    return TurnedToFace(std::move(shell), request.Part);
}

struct ShapeKind {
    std::string_view Key;
    Shell (*Make)(const ShapeRequest&);
};

// An entry here is enough for a new shape key to be both built and accepted; a new measure must be
// added to `Measures`.
constexpr ShapeKind Kinds[] = {{"box", Box},   {"sphere", Sphere}, {"cylinder", Cylinder}, {"lathe", Lathe},
                               {"limb", Limb}, {"loft", Loft},     {"extrude", Extrude},   {"panel", Panel},
                               {"disc", Disc}, {"text", Text}};
constexpr std::string_view Measures[] = {"bevel", "taper", "lean",  "radius", "square", "ends",
                                         "sag",   "axis",  "depth", "facing", "height", "inside"};

}  // namespace

// Gives nothing for a part without a shape, such as one that only groups children or holds a lamp.
std::optional<Shell> ReadShape(const Node& part, int sides, bool mirrored) {
    std::optional<Shell> shell;
    for (const ShapeKind& kind : Kinds) {
        const Node& value = part[kind.Key];
        if (!value) continue;
        if (shell) part.Fail("a part has only one shape");
        shell = kind.Make({value, part, sides, mirrored});
    }
    // Faces the shell inward, as for a room seen from within.
    if (shell && part["inside"].Or(false)) shell->TurnInsideOut();
    return shell;
}

bool IsShapeKey(std::string_view key) {
    return std::ranges::count(Kinds, key, &ShapeKind::Key) || std::ranges::count(Measures, key);
}

}  // namespace render
