#include "engine/physics/capsule_mover.h"

#include "engine/physics/physics_world.h"

namespace physics {
namespace {

using engine::Vec3;

constexpr int MaxSlides = 4;
/// It stops this far short of what it meets, so that the next sweep starts in the clear.
constexpr float Skin = 0.02f;
/// The least upward part of the normal of a surface that counts as ground.
constexpr float GroundSteepness = 0.7f;

}  // namespace

REGISTER_COMPONENT(CapsuleMover)

void CapsuleMover::Move(Vec3 offset) {
    const btCapsuleShape capsule(Radius, std::max(Height - 2 * Radius, 0.f));
    const Vec3 feetToCenter = engine::AxisUp * (Height / 2 + Skin);
    Vec3 center = Owner().Position() + feetToCenter;
    Grounded = false;
    for (int slide = 0; slide < MaxSlides && offset != Vec3(0); ++slide) {
        const btTransform from = ToBullet(center, {}), to = ToBullet(center + offset, {});
        btCollisionWorld::ClosestConvexResultCallback hit(from.getOrigin(), to.getOrigin());
        hit.m_collisionFilterMask = Dynamics::SceneryGroup;
        PhysicsWorld::Get().Scenery().convexSweepTest(&capsule, from, to, hit);
        center += offset * hit.m_closestHitFraction;
        if (!hit.hasHit()) break;

        const Vec3 normal = FromBullet(hit.m_hitNormalWorld);
        Grounded = Grounded || normal.y >= GroundSteepness;
        center += normal * Skin;
        offset *= 1 - hit.m_closestHitFraction;
        offset -= normal * glm::dot(offset, normal);
    }
    Owner().SetPosition(center - feetToCenter);
}

}  // namespace physics
