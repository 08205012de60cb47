/*
 * Answers ray and sphere queries against the live colliders. Each query first has the moving
 * bodies settle for the layers asked about, so that no pose is read while it is still changing.
 * Rays then take the candidates that the sieve leaves and test them in CastAt, while the sphere is
 * held against the whole live list.
 */
#include "engine/physics/queries.h"

#include "engine/physics/physics_world.h"

namespace physics {
namespace {

using engine::Vec3;

std::optional<RayHit> CastAt(const RaySieve::Candidate& candidate, const engine::Ray& ray, float length,
                             engine::LayerMask layers) {
    Collider& collider = *candidate.Subject;
    if (!layers.Overlaps(collider.Owner().Layer()) || !candidate.MayMeet(ray, length)) return {};
    const std::optional<Shape::Hit> hit = collider.Placed().Cast(ray, length);
    if (!hit) return {};
    return RayHit{collider, ray.At(hit->Distance), hit->Normal, hit->Distance};
}

}  // namespace

std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, engine::LayerMask layers) {
    PhysicsWorld::Get().Bodies().SettleFor(layers);
    const engine::Ray ray{origin, engine::Normalized(direction)};
    std::optional<RayHit> nearest;
    for (const RaySieve::Candidate& candidate : PhysicsWorld::Get().CollidersNear(ray, maxDistance)) {
        // The nearest hit so far shortens the ray for the rest: after a hit at 4 m, later
        // colliders are cast at only up to 4 m, so whatever still hits is no further and can
        // replace it without a comparison.
        if (const auto hit = CastAt(candidate, ray, nearest ? nearest->Distance : maxDistance, layers)) nearest = hit;
    }
    return nearest;
}

std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, engine::LayerMask layers) {
    PhysicsWorld::Get().Bodies().SettleFor(layers);
    const engine::Ray ray{origin, engine::Normalized(direction)};
    std::vector<RayHit> hits;
    for (const RaySieve::Candidate& candidate : PhysicsWorld::Get().CollidersNear(ray, maxDistance)) {
        if (const auto hit = CastAt(candidate, ray, maxDistance, layers)) hits.push_back(*hit);
    }
    // Hits at equal distances keep the order of the candidates, which is that of the live list.
    std::ranges::stable_sort(hits, {}, &RayHit::Distance);
    return hits;
}

std::vector<engine::Handle<Collider>> OverlapSphere(Vec3 center, float radius, engine::LayerMask layers) {
    Shape sphere(std::make_unique<btSphereShape>(radius));
    sphere.Place(center, {});
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Bodies().SettleFor(layers);
    std::vector<engine::Handle<Collider>> found;
    for (Collider* collider : world.Colliders()) {
        if (layers.Overlaps(collider->Owner().Layer()) && world.Meet(sphere, collider->Placed())) {
            found.emplace_back(collider);
        }
    }
    return found;
}

}  // namespace physics
