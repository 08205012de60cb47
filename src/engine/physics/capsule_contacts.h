#pragma once

// Internal to the physics module.

#include <btBulletCollisionCommon.h>

namespace physics {

/// Has the dispatcher find the contacts of a capsule with each triangle of a mesh from their closest points, in place
/// of the library's general search for any two convex shapes. Every limb of a ragdoll is a capsule, and while it lies
/// on the scenery that search took most of a fight's collision time. The answers are the same: the triangle has two
/// sides, and each step gives at most one point, the nearest, or the way out where the two overlap.
void FindCapsuleTriangleContactsDirectly(btCollisionDispatcher& dispatcher);

}  // namespace physics
