#pragma once

// Internal to the physics module.

#include <btBulletCollisionCommon.h>

namespace physics {

/// Has the dispatcher find the contacts of a capsule with a triangle mesh itself, from the nearest points of the
/// capsule's axis and each triangle near it, in place of the library's general search for any two convex shapes, run
/// once a triangle. Every limb of a ragdoll is a capsule, and while it lies on the scenery that search took most of a
/// fight's collision time. The answers are the same: each triangle has two sides, and gives at most one point a step,
/// the nearest, or the way out where the two overlap.
void FindCapsuleMeshContactsDirectly(btCollisionDispatcher& dispatcher);

}  // namespace physics
