/*
 * Enters bodies into the simulation and takes them out as they are enabled, disabled or made
 * kinematic, gathers pushes into one pending impulse, and ties joints to the body above them.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"

namespace physics {

using engine::Vec3;

REGISTER_COMPONENT(RigidBody)
REGISTER_COMPONENT(Joint)

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    if (!Kinematic) PhysicsWorld::Get().Bodies().Add(*this);
}

void RigidBody::OnDisable() {
    if (!Kinematic) PhysicsWorld::Get().Bodies().Remove(*this);
    PendingImpulse = {};
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == Kinematic) return;
    // The body leaves under the old flag and returns under the new one, since both calls look at
    // Kinematic. Were the flag changed first, a simulated body would not be removed here.
    if (IsLive()) OnDisable();
    Kinematic = kinematic;
    if (IsLive()) OnEnable();
}

void RigidBody::AddForce(Vec3 newtons) {
    AddImpulse(newtons * engine::Time::FixedStep);
}

void RigidBody::AddRelativeForce(Vec3 newtons) {
    AddForce(Owner().Rotation() * newtons);
}

void RigidBody::AddImpulse(Vec3 newtonSeconds) {
    if (!Kinematic) PendingImpulse += newtonSeconds;
}

void RigidBody::AddBlast(float impulse, Vec3 center, float radius, float lift) {
    const Vec3 position = Owner().Position();
    // Falls off evenly: 1 m from the centre of a 4 m blast leaves 0.75, and from 4 m on nothing.
    const float strength = 1 - engine::Clamp01(glm::distance(position, center) / radius);
    AddImpulse(engine::Normalized(position - center + engine::AxisUp * lift) * impulse * strength);
}

Vec3 RigidBody::Velocity() const {
    if (Moving) PhysicsWorld::Get().Bodies().Settle();
    return Moving ? FromBullet(Moving->Body->getLinearVelocity()) : Vec3(0);
}

void Joint::OnCreate() {
    if (!Anchor) TieToAnchor();
}

void Joint::TieToAnchor() {
    if (Owner().Parent()) Anchor = Owner().Parent()->GetInParents<RigidBody>();
    if (Anchor) RestRotation = glm::inverse(Anchor->Owner().Rotation()) * Owner().Rotation();
}

}  // namespace physics
