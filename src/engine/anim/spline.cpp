/*
 * Lays a smooth curve through `Points` and finds places and headings on it by distance travelled.
 * `Measured` cuts the curve into short straight pieces on first use and keeps them with their
 * running distance; every query then goes through `PieceEnd` to the piece it needs. Distances are
 * measured in the object's own space, and only the results are turned to the world.
 */
#include "engine/anim/spline.h"

#include <algorithm>

namespace anim {

using engine::Vec3;

REGISTER_COMPONENT(Spline)

namespace {

constexpr int PiecesBetweenPoints = 16;

/// The heading at a point. At the ends it is that of a parabola, so that three points make the arc of a leap.
Vec3 Tangent(const std::vector<Vec3>& points, size_t index) {
    const size_t last = points.size() - 1;
    // Two points make a straight line. With three or more, each end asks an inner neighbour, so
    // the recursion goes one step deep.
    if (last == 1) return points[1] - points[0];
    if (index == 0) return 2.f * (points[1] - points[0]) - Tangent(points, 1);
    if (index == last) return 2.f * (points[last] - points[last - 1]) - Tangent(points, last - 1);
    return (points[index + 1] - points[index - 1]) / 2.f;
}

}  // namespace

void Spline::OnLoad(const engine::Node& source) {
    // The count comes first, as `Length` needs a first point. A length of 0 means that all points
    // coincide, which would leave `PieceEnd` without a piece.
    if (Points.size() < 2 || Length() == 0) source.Fail("a spline needs two different points");
}

const std::vector<Spline::Vertex>& Spline::Measured() const {
    if (!Vertices.empty()) return Vertices;
    Vertices.push_back({Points.front(), 0});
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
        const Vec3 leaving = Tangent(Points, i), arriving = Tangent(Points, i + 1);
        for (int piece = 1; piece <= PiecesBetweenPoints; ++piece) {
            const float t = static_cast<float>(piece) / PiecesBetweenPoints;
            // A cubic that leaves and arrives with the given tangents. At t = 0.5 it is the middle
            // of both points plus an eighth of `leaving - arriving`.
            const Vec3 position = glm::mix(Points[i], Points[i + 1], t * t * (3 - 2 * t)) +
                                  (leaving * (1 - t) - arriving * t) * (t * (1 - t));
            const float step = glm::distance(position, Vertices.back().Position);
            // Places that coincide are dropped, so each piece has a direction for `RotationAt`.
            if (step > 0) Vertices.push_back({position, Vertices.back().Distance + step});
        }
    }
    return Vertices;
}

float Spline::Length() const {
    return Measured().back().Distance;
}

const Spline::Vertex* Spline::PieceEnd(float distance) const {
    const std::vector<Vertex>& vertices = Measured();
    // The first vertex is left out so that `end[-1]` exists, and the last so that a distance
    // beyond all others still gives a real vertex. With vertices at 0, 1 and 2.5, distance 0 gives
    // the one at 1, and 2 or 3 the one at 2.5.
    return &*std::ranges::lower_bound(vertices.begin() + 1, vertices.end() - 1, distance, {}, &Vertex::Distance);
}

Vec3 Spline::PointAt(float distance) const {
    distance = std::clamp(distance, 0.f, Length());
    if (distance >= Length()) return LastPoint();
    const Vertex* end = PieceEnd(distance);
    const float share = engine::InverseLerp(end[-1].Distance, end->Distance, distance);
    return Owner().ToWorld(engine::Lerp(end[-1].Position, end->Position, share));
}

engine::Quat Spline::RotationAt(float distance) const {
    // The heading is that of the whole piece, so it changes in small steps, not evenly.
    const Vertex* end = PieceEnd(std::clamp(distance, 0.f, Length()));
    return engine::LookRotation(Owner().Rotation() * (end->Position - end[-1].Position));
}

}  // namespace anim
