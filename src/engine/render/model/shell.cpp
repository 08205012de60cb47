/*
 * Builds polygon meshes by stacking loops of points and stretching a skin between them. Lofts,
 * boxes and extrusions hand loops of equal length to JoinLoops, which adds side faces and end caps
 * and settles which way is out; an ellipsoid is a loft, and a panel is a single face made
 * directly. Faces refer to points by index, and the order of a face's corners decides which way it
 * looks.
 */
#include "engine/render/model/shell.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace render {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float NoArea = 1e-10f;

using Loop = std::vector<Shell::Point>;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

std::vector<Vec2> Anticlockwise(std::span<const Vec2> outline) {
    // Twice the signed area: (0,0), (0,1), (1,0) run clockwise, sum to -1 and are reversed.
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    std::vector<Vec2> result(outline.begin(), outline.end());
    if (area < 0) std::ranges::reverse(result);
    return result;
}

/// Moves the edges of an anticlockwise outline inward.
std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float distance) {
    constexpr float SharpestMitre = 0.3f;
    // A quarter turn to the left of the edge, which is inward only for an anticlockwise outline.
    const auto inward = [](Vec2 from, Vec2 to) { return glm::normalize(Vec2(from.y - to.y, to.x - from.x)); };
    std::vector<Vec2> result;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 before = inward(outline[(i + count - 1) % count], outline[i]);
        const Vec2 after = inward(outline[i], outline[(i + 1) % count]);
        // Puts the corner where both moved edges meet, which at a right angle is 1.41 times the
        // distance away. The floor on the divisor keeps a needle-sharp corner within about 2.6
        // times the distance.
        result.push_back(outline[i] +
                         (before + after) * distance / std::max(1 + glm::dot(before, after), SharpestMitre));
    }
    return result;
}

std::vector<int> Sequence(int first, int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

/// Stretches a skin over loops of equal length, facing outward whichever way they run.
Shell JoinLoops(const std::vector<Loop>& loops, bool capped) {
    Shell shell;
    const int sides = int(loops.front().size());
    for (const Loop& loop : loops) shell.Points.insert(shell.Points.end(), loop.begin(), loop.end());
    const int last = int(shell.Points.size()) - sides;
    for (int start = 0; start < last; start += sides) {
        for (int i = 0; i < sides; ++i) {
            const int a = start + i, b = start + (i + 1) % sides;
            shell.Faces.push_back({{a, b, b + sides, a + sides}, shell.Points[start].Section});
        }
    }
    std::vector<int> first = Sequence(0, sides);
    std::ranges::reverse(first);
    shell.Faces.push_back({first, shell.Points.front().Section, true});
    shell.Faces.push_back({Sequence(last, sides), shell.Points.back().Section, true});

    // Each term is three times the signed volume between a face and the first point, so a negative
    // sum means that the skin faces inward. That needs a closed form, so the caps are built even
    // if they are dropped below.
    float volume = 0;
    for (const Shell::Face& face : shell.Faces) {
        volume += glm::dot(shell.AreaVector(face), shell.Points[face.Corners[0]].Position - shell.Points[0].Position);
    }
    if (volume < 0) shell.TurnInsideOut();
    if (!capped) shell.Faces.resize(shell.Faces.size() - 2);
    return shell;
}

Vec3 PathDirection(std::span<const Ring> rings, size_t at) {
    // From the ring before to the ring after; an end ring stands in for the neighbour that it
    // lacks.
    const Vec3 along = rings[std::min(at + 1, rings.size() - 1)].Centre - rings[at == 0 ? 0 : at - 1].Centre;
    if (glm::dot(along, along) > NoArea) return glm::normalize(along);
    // If the neighbours lie in one place, the line from first ring to last decides, or straight up
    // if that has no length either.
    const Vec3 whole = rings.back().Centre - rings.front().Centre;
    return glm::dot(whole, whole) > NoArea ? glm::normalize(whole) : Vec3(0, 1, 0);
}

bool IsInTriangle(Vec2 point, Vec2 a, Vec2 b, Vec2 c) {
    // A point on the cut from c to a counts as inside and blocks the ear; one on the outline's own
    // two edges does not.
    return Cross(b - a, point - a) > NoArea && Cross(c - b, point - b) > NoArea && Cross(a - c, point - c) >= 0 &&
           point != a && point != c;
}

}  // namespace

Vec3 Shell::AreaVector(const Face& face) const {
    const Vec3 origin = Points[face.Corners[0]].Position;
    Vec3 sum(0);
    // In a concave face some triangles of this fan point backward and cancel what the others cover
    // too much.
    for (size_t i = 2; i < face.Corners.size(); ++i) {
        sum += glm::cross(Points[face.Corners[i - 1]].Position - origin, Points[face.Corners[i]].Position - origin);
    }
    return sum / 2.f;
}

std::vector<int> Shell::Triangulate(const Face& face) const {
    const Vec3 normal = glm::normalize(AreaVector(face));
    // Crossing with y would vanish for a face that looks straight up or down, so that one uses x.
    // The axes across, up and normal are right-handed, so a convex corner has a positive area in
    // flat.
    const Vec3 across = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const Vec3 up = glm::cross(normal, across);
    std::vector<Vec2> flat;
    for (const int corner : face.Corners) {
        const Vec3 offset = Points[corner].Position - Points[face.Corners[0]].Position;
        flat.emplace_back(glm::dot(offset, across), glm::dot(offset, up));
    }

    // Ear clipping. An outline that crosses itself runs out of ears and is left with a hole.
    std::vector<int> left = Sequence(0, int(flat.size())), triangles;
    // A cut leaves `at` where it is, and `misses` counts the corners refused since the last cut,
    // so a full round of refusals ends the loop. A square gives 0, 1, 2 and then 0, 2, 3.
    for (size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size();) {
        const size_t middle = (at + 1) % left.size();
        const int a = left[at % left.size()], b = left[middle], c = left[(at + 2) % left.size()];
        const float area = Cross(flat[b] - flat[a], flat[c] - flat[a]);
        const auto isCovered = [&](int other) { return IsInTriangle(flat[other], flat[a], flat[b], flat[c]); };
        if (area < -NoArea || std::ranges::any_of(left, isCovered)) {
            ++at, ++misses;
            continue;
        }
        if (area > NoArea) triangles.insert(triangles.end(), {a, b, c});
        left.erase(left.begin() + middle);
        misses = 0;
    }
    return triangles;
}

void Shell::TurnInsideOut() {
    for (Face& face : Faces) std::ranges::reverse(face.Corners);
}

void Shell::Append(const Shell& other) {
    for (Face face : other.Faces) {
        // Indices move by the number of points held before the other shell's are added, so the
        // points have to be inserted last.
        for (int& corner : face.Corners) corner += int(Points.size());
        Faces.push_back(std::move(face));
    }
    Points.insert(Points.end(), other.Points.begin(), other.Points.end());
}

Shell MakeLoft(std::span<const Ring> rings, const LoftOptions& options) {
    const auto normalAt = [&](size_t i) { return options.Axis ? *options.Axis : PathDirection(rings, i); };
    // The first radius lies along x, or along z for a path that itself runs along x.
    Vec3 across = std::abs(normalAt(0).x) < 0.8f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    std::vector<Loop> loops;
    for (size_t i = 0; i < rings.size(); ++i) {
        const Vec3 normal = normalAt(i);
        // Projects the previous ring's first radius onto this ring's plane, so that corners of
        // neighbouring rings line up and the skin does not twist along a bend. If nothing is left
        // of it, the old direction stays.
        const Vec3 carried = across - normal * glm::dot(across, normal);
        if (glm::dot(carried, carried) > NoArea) across = glm::normalize(carried);
        const Vec3 other = glm::cross(normal, across);
        Loop& loop = loops.emplace_back();
        for (const Vec2& point : EllipseOutline(rings[i].Radius, options.Sides, rings[i].Squareness)) {
            loop.push_back({rings[i].Centre + across * point.x + other * point.y, rings[i].Section});
        }
    }
    return JoinLoops(loops, options.Capped);
}

std::vector<Ring> WithRoundEnds(std::span<const Ring> rings) {
    const auto beyond = [](Ring ring, Vec3 direction, float reach, float width) {
        ring.Centre += direction * std::min(ring.Radius.x, ring.Radius.y) * reach;
        ring.Radius *= width;
        return ring;
    };
    // For a radius of 1 the shoulder lies 0.6 out with radius 0.72, and the tip 0.9 out with
    // radius 0. An oval ring takes its reach from the smaller radius, so the dome is no longer
    // than its narrow side allows.
    constexpr float ShoulderReach = 0.6f, ShoulderWidth = 0.72f, TipReach = 0.9f;
    const Vec3 back = -PathDirection(rings, 0), ahead = PathDirection(rings, rings.size() - 1);
    std::vector<Ring> result{beyond(rings.front(), back, TipReach, 0),
                             beyond(rings.front(), back, ShoulderReach, ShoulderWidth)};
    result.insert(result.end(), rings.begin(), rings.end());
    result.push_back(beyond(rings.back(), ahead, ShoulderReach, ShoulderWidth));
    result.push_back(beyond(rings.back(), ahead, TipReach, 0));
    return result;
}

Shell MakeEllipsoid(Vec3 radius, int sides) {
    // Rings run from the bottom pole to the top one: 8 sides give 4 bands, so 5 rings, with widths
    // of 0, 0.71, 1, 0.71 and 0 times the radius.
    const int bands = std::max(2, (sides + 1) / 2);
    std::vector<Ring> rings;
    for (int i = 0; i <= bands; ++i) {
        const float angle = Pi * float(i) / float(bands);
        // The sine of a rounded pi is not quite 0, so the last ring is closed by hand.
        const float width = i == bands ? 0 : std::sin(angle);
        rings.push_back({{0, -std::cos(angle) * radius.y, 0}, Vec2(radius.x, radius.z) * width});
    }
    return MakeLoft(rings, {.Sides = sides, .Axis = Vec3(0, 1, 0), .Capped = false});
}

Shell MakeBox(Vec3 size, float bevel, Vec2 taper, Vec2 lean) {
    bevel = std::min(bevel, std::min({size.x, size.y, size.z}) * 0.45f);
    std::vector<Loop> loops;
    const auto addLoop = [&](float height, float inset) {
        const float share = size.y > 0 ? height / size.y : 0;
        const Vec2 scale = glm::mix(Vec2(1), taper, share);
        Loop& loop = loops.emplace_back();
        // At the ends the inset is the whole bevel and the chamfer still 0.4 of it. It must stay
        // above 0 there, or RectangleOutline would return 4 corners instead of 8 and the loops
        // would no longer match.
        for (const Vec2& corner : RectangleOutline(Vec2(size.x, size.z) - 2 * inset, bevel - inset * 0.6f)) {
            const Vec2 point = corner * scale + lean * share;
            loop.push_back({{point.x, height - size.y / 2, point.y}});
        }
    };
    addLoop(0, bevel);
    if (bevel > 0) {
        addLoop(bevel, 0);
        addLoop(size.y - bevel, 0);
    }
    addLoop(size.y, bevel);
    return JoinLoops(loops, true);
}

Shell MakeExtrusion(std::span<const Vec2> outline, float depth, float bevel) {
    bevel = std::min(bevel, depth * 0.45f);
    const std::vector<Vec2> outer = Anticlockwise(outline);
    const std::vector<Vec2> ends = bevel > 0 ? Inset(outer, bevel) : outer;
    std::vector<Loop> loops;
    const auto addLoop = [&](const std::vector<Vec2>& points, float z) {
        Loop& loop = loops.emplace_back();
        for (const Vec2& point : points) loop.push_back({Vec3(point, z)});
    };
    addLoop(ends, -depth / 2);
    if (bevel > 0) {
        addLoop(outer, bevel - depth / 2);
        addLoop(outer, depth / 2 - bevel);
    }
    addLoop(ends, depth / 2);
    return JoinLoops(loops, true);
}

Shell MakePanel(std::span<const Vec2> outline) {
    Shell shell;
    for (const Vec2& point : Anticlockwise(outline)) shell.Points.push_back({Vec3(point, 0)});
    shell.Faces.push_back({Sequence(0, int(outline.size())), 0, true});
    // Anticlockwise corners in this plane face +z, so the face is turned over to look toward -z.
    shell.TurnInsideOut();
    return shell;
}

std::vector<Vec2> RectangleOutline(Vec2 size, float chamfer) {
    const float x = size.x / 2, y = size.y / 2;
    if (chamfer <= 0) return {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
    const float innerX = x - chamfer, innerY = y - chamfer;
    return {{-innerX, -y}, {innerX, -y}, {x, -innerY}, {x, innerY},
            {innerX, y},   {-innerX, y}, {-x, innerY}, {-x, -innerY}};
}

std::vector<Vec2> EllipseOutline(Vec2 radius, int sides, float squareness) {
    std::vector<Vec2> outline;
    for (int i = 0; i < sides; ++i) {
        // Starting half a step round makes the outline symmetrical in x, and four sides an upright rectangle.
        const float angle = 2 * Pi * (float(i) + 0.5f) / float(sides);
        const Vec2 round(std::sin(angle), -std::cos(angle));
        // Pushes the point straight outward onto the square of half-width 1. With 4 sides the
        // first angle is 45 degrees, so round is (0.71, -0.71) and square is (1, -1), a corner.
        const Vec2 square = round / std::max(std::abs(round.x), std::abs(round.y));
        outline.push_back(glm::mix(round, square, squareness) * radius);
    }
    return outline;
}

}  // namespace render
