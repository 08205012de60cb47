#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"

// Queries see every live collider, triggers too, where it is at the moment of the call.
namespace physics {

/// Metres: further than any scene reaches.
inline constexpr float Unlimited = 10000;

struct RayHit {
    engine::Handle<physics::Collider> Collider;
    engine::Vec3 Point;
    engine::Vec3 Normal;
    float Distance = 0;
};

/// The nearest hit. A ray passes out of the collider that it starts in. `direction` may have any length.
std::optional<RayHit> Raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance = Unlimited,
                              engine::LayerMask layers = engine::LayerMask::All());

/// One hit for each collider on the ray, nearest first.
std::vector<RayHit> RaycastAll(engine::Vec3 origin, engine::Vec3 direction, float maxDistance = Unlimited,
                               engine::LayerMask layers = engine::LayerMask::All());

/// The colliders that reach into the sphere, in the order in which they were enabled.
std::vector<engine::Handle<Collider>> OverlapSphere(engine::Vec3 center, float radius,
                                                    engine::LayerMask layers = engine::LayerMask::All());

}  // namespace physics
