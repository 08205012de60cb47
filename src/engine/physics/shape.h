#pragma once

// Internal to the physics module.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace physics {

inline btVector3 ToBullet(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(engine::Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(engine::Vec3 position, engine::Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline engine::Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline engine::Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// A collider's volume at one scale, and where it was last placed.
/// The ray passes within the sphere before it has gone `length`.
bool PassesNear(const engine::Ray& ray, float length, const engine::Sphere& sphere);

class Shape {
public:
    struct Hit {
        float Distance;
        engine::Vec3 Normal;
    };

    /// `center` and `rotation` are relative to the collider's object.
    explicit Shape(std::unique_ptr<btConvexShape> convex, engine::Vec3 center = {}, engine::Quat rotation = {});
    /// Three corners a triangle; there must be at least one.
    explicit Shape(const std::vector<engine::Vec3>& corners);

    /// Puts it where an object of that pose carries it.
    void Place(engine::Vec3 position, engine::Quat rotation);
    void MoveCenterTo(engine::Vec3 center) { Body.getWorldTransform().setOrigin(ToBullet(center)); }

    engine::Vec3 Center() const { return FromBullet(Pose().getOrigin()); }
    /// From the centre to its farthest point.
    float Reach() const { return OuterRadius; }
    /// Half its least width.
    float Thickness() const;
    const btTransform& Pose() const { return Body.getWorldTransform(); }
    const btTransform& Offset() const { return FromObject; }
    btCollisionShape& Geometry() { return *Solid; }
    btCollisionObject& CollisionObject() { return Body; }

    /// Where the ray enters, within that length. A ray that starts inside never enters.
    std::optional<Hit> Cast(const engine::Ray& ray, float length);
    /// False only where Cast would miss, wherever in `whereabouts` the object that carries it is now.
    bool MayMeet(const engine::Ray& ray, float length, const engine::Sphere& whereabouts) const;
    /// Within this distance of the centre of `whereabouts`, and nowhere further, MayMeet may be true.
    float ReachFrom(const engine::Sphere& whereabouts) const;
    void AppendTriangles(std::vector<engine::Vec3>& corners) const;

private:
    void Measure();
    btVector3 HalfExtents() const;
    std::optional<Hit> CastAtBox(const engine::Ray& ray, float from, float to) const;
    std::optional<Hit> CastAtAny(const engine::Ray& ray, float from, float to);
    bool Contains(engine::Vec3 point) const;

    std::unique_ptr<btTriangleMesh> Triangles;
    std::unique_ptr<btCollisionShape> Solid;
    btTransform FromObject = btTransform::getIdentity();
    btCollisionObject Body;
    float OuterRadius = 0;
    float ReachFromObject = 0;  ///< From its object's position to its farthest point.
};

}  // namespace physics
