/*
 * Wraps a Bullet shape with its offset from the object that carries it, and answers ray casts
 * against it. The constructors build the geometry and measure its reach once; Place then only sets
 * the pose. Cast cuts the ray down to the stretch near the shape before the exact test, and
 * MayMeet gives a coarser answer from the same sphere test without needing the pose.
 */
#include "engine/physics/shape.h"

#include <LinearMath/btAabbUtil2.h>

namespace physics {
namespace {

using engine::Vec3;

/// Corner numbers, whose three bits are the high ends of x, y and z.
constexpr int BoxTriangles[] = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                                2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};

// Bullet hands over triangles in the mesh's own space; this appends their corners in the world's.
// It only refers to the pose and the list, so both must outlive it.
struct TriangleCollector : btTriangleCallback {
    TriangleCollector(const btTransform& pose, std::vector<Vec3>& corners) : Pose(pose), Corners(corners) {}

    void processTriangle(btVector3* triangle, int, int) override {
        for (int i = 0; i < 3; ++i) Corners.push_back(FromBullet(Pose * triangle[i]));
    }

    const btTransform& Pose;
    std::vector<Vec3>& Corners;
};

/// Metres by which a ray is tested beyond a shape's reach.
constexpr float CastSlack = 0.01f;
/// Metres more for a shape judged from afar: beyond any rounding in a scene some kilometres wide.
constexpr float FarSlack = 0.05f;

struct Stretch {
    float From, To;
};

/// The part of the ray, within `length`, that passes within `radius` of `center`.
std::optional<Stretch> NearStretch(const engine::Ray& ray, float length, Vec3 center, float radius) {
    const Vec3 toCenter = center - ray.Origin;
    const float along = glm::dot(toCenter, ray.Direction);
    const Vec3 aside = toCenter - ray.Direction * along;
    if (glm::dot(aside, aside) > radius * radius) return {};
    // The direction must be of unit length for these to be metres. The stretch is a little wider
    // than the true chord: a centre 5 m along and 1 m aside, with a radius of 2 m, gives 3 to 7
    // instead of about 3.27 to 6.73.
    const Stretch near{std::max(along - radius, 0.f), std::min(along + radius, length)};
    // Empty when the sphere lies wholly behind the origin or beyond the length: at -3 m along with
    // a radius of 2 m, the stretch would run from 0 to -1.
    if (near.From >= near.To) return {};
    return near;
}

}  // namespace

bool PassesNear(const engine::Ray& ray, float length, const engine::Sphere& sphere) {
    return NearStretch(ray, length, sphere.Center, sphere.Radius).has_value();
}

Shape::Shape(std::unique_ptr<btConvexShape> convex, Vec3 center, engine::Quat rotation)
    : Solid(std::move(convex)), FromObject(ToBullet(center, rotation)) {
    Measure();
}

Shape::Shape(const std::vector<Vec3>& corners) : Triangles(std::make_unique<btTriangleMesh>()) {
    for (size_t i = 0; i < corners.size(); i += 3) {
        Triangles->addTriangle(ToBullet(corners[i]), ToBullet(corners[i + 1]), ToBullet(corners[i + 2]));
    }
    // The Bullet shape reads the triangles through this pointer and does not own them, so
    // Triangles is declared before Solid and destroyed after it.
    Solid = std::make_unique<btBvhTriangleMeshShape>(Triangles.get(), true);
    Measure();
}

void Shape::Measure() {
    Body.setCollisionShape(Solid.get());
    btVector3 center;
    Solid->getBoundingSphere(center, OuterRadius);
    // Bullet's sphere need not be centred on the shape's origin. Adding the distance makes a
    // radius that holds about the origin: 2 m around a point 1 m off becomes 3 m.
    OuterRadius += center.length();
    ReachFromObject = OuterRadius + FromObject.getOrigin().length();
}

void Shape::Place(Vec3 position, engine::Quat rotation) {
    Body.setWorldTransform(ToBullet(position, rotation) * FromObject);
}

btVector3 Shape::HalfExtents() const {
    btVector3 low, high;
    Solid->getAabb(btTransform::getIdentity(), low, high);
    return high;
}

float Shape::Thickness() const {
    const btVector3 half = HalfExtents();
    return half[half.minAxis()];
}

std::optional<Shape::Hit> Shape::Cast(const engine::Ray& ray, float length) {
    // Only the stretch within reach is tested, which keeps the library's answer exact for rays of any length.
    const std::optional<Stretch> near = NearStretch(ray, length, Center(), OuterRadius + CastSlack);
    // A stretch that begins further on than 0 means that the origin is outside the outer sphere,
    // so Contains is asked only when it could be true.
    if (!near || (near->From == 0 && Contains(ray.Origin))) return {};
    return Solid->getShapeType() == BOX_SHAPE_PROXYTYPE ? CastAtBox(ray, near->From, near->To)
                                                        : CastAtAny(ray, near->From, near->To);
}

bool Shape::MayMeet(const engine::Ray& ray, float length, const engine::Sphere& whereabouts) const {
    return PassesNear(ray, length, {whereabouts.Center, ReachFrom(whereabouts)});
}

float Shape::ReachFrom(const engine::Sphere& whereabouts) const {
    return whereabouts.Radius + ReachFromObject + CastSlack + FarSlack;
}

bool Shape::Contains(Vec3 point) const {
    // A mesh is a surface with no inside, so a ray may start anywhere about it and still hit.
    if (Triangles) return false;
    const btVector3 local = Pose().invXform(ToBullet(point));
    const btVector3 half = HalfExtents();
    if (Solid->getShapeType() == BOX_SHAPE_PROXYTYPE) return TestPointAgainstAabb2(-half, half, local);
    // A sphere is a capsule without a shaft.
    const float radius = half.x(), shaft = half.y() - radius;
    // Measured from the nearest point of the shaft. With a radius of 0.3 and a half height of 0.9
    // the shaft ends at 0.6, so a point on the axis at 0.8 is 0.2 away and inside.
    return local.distance({0, btClamped(local.y(), -shaft, shaft), 0}) <= radius;
}

std::optional<Shape::Hit> Shape::CastAtBox(const engine::Ray& ray, float from, float to) const {
    const btVector3 half = HalfExtents();
    btScalar share = 1;
    btVector3 normal(0, 0, 0);
    if (!btRayAabb(Pose().invXform(ToBullet(ray.At(from))), Pose().invXform(ToBullet(ray.At(to))), -half, half, share,
                   normal)) {
        return {};
    }
    // The library gives the face's axis, but not which way it faces.
    const Vec3 axis = FromBullet(Pose().getBasis() * normal);
    // The share is of the stretch, not of the whole ray: 0.25 of 3 to 7 m is a distance of 4 m.
    return Hit{engine::Lerp(from, to, share), glm::dot(axis, ray.Direction) > 0 ? -axis : axis};
}

std::optional<Shape::Hit> Shape::CastAtAny(const engine::Ray& ray, float from, float to) {
    const btTransform start = ToBullet(ray.At(from), {}), end = ToBullet(ray.At(to), {});
    btCollisionWorld::ClosestRayResultCallback result(start.getOrigin(), end.getOrigin());
    btCollisionWorld::rayTestSingle(start, end, &Body, Solid.get(), Pose(), result);
    if (!result.hasHit()) return {};
    return Hit{engine::Lerp(from, to, result.m_closestHitFraction), FromBullet(result.m_hitNormalWorld)};
}

void Shape::AppendTriangles(std::vector<Vec3>& corners) const {
    if (Triangles) {
        TriangleCollector collector(Pose(), corners);
        const btVector3 reach(OuterRadius, OuterRadius, OuterRadius);
        static_cast<const btConcaveShape&>(*Solid).processAllTriangles(&collector, -reach, reach);
        return;
    }
    // Whatever is not a mesh is given as the box around it, a sphere or capsule too. Corner 5,
    // binary 101, is high in x and z and low in y.
    const btVector3 half = HalfExtents();
    for (const int corner : BoxTriangles) {
        const btVector3 signs(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        corners.push_back(FromBullet(Pose() * (half * signs)));
    }
}

}  // namespace physics
