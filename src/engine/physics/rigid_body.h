#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace physics {

class Dynamics;

/// Lets physics move its object, in the shape of the collider on the same object. Scenery stops it; bodies pass through
/// each other, though their colliders report the touch. While kinematic it costs nothing and is moved by its object.
class RigidBody : public engine::Component {
public:
    RigidBody();
    ~RigidBody() override;

    float Mass = 1;
    float Drag = 0;             ///< Share of its speed lost in a second.
    float AngularDrag = 0.05f;  ///< Share of its spin lost in a second.
    bool UseGravity = true;
    /// Nothing that the game decides reads this body before LateUpdate, only the picture does: a corpse that lies
    /// where it falls, which game code neither moves nor puts on other layers meanwhile. While each moving body is one,
    /// the frame's fixed steps move them beside its other work. Queries that may meet its colliders, contacts that are
    /// listened to, and its Velocity, wait for them.
    bool OnlyForShow = false;

    /// A body that is let go starts at rest, from its object's pose at the next fixed step.
    void SetKinematic(bool kinematic);

    // Pushes add up and act in the next fixed step. A kinematic body ignores them.

    void AddForce(engine::Vec3 newtons);
    /// Along its own axes.
    void AddRelativeForce(engine::Vec3 newtons);
    void AddImpulse(engine::Vec3 newtonSeconds);
    /// An impulse away from `center` that fades to nothing at `radius`. It comes from `lift` metres below the centre.
    void AddBlast(float impulse, engine::Vec3 center, float radius, float lift);

    engine::Vec3 Velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Dynamics;
    struct Motion;

    bool Kinematic = false;
    engine::Vec3 PendingImpulse;
    std::unique_ptr<Motion> Moving;  ///< Only while it is simulated.

    FIELDS(Mass, Drag, AngularDrag, UseGravity, Kinematic)
};

/// Ties the body on its object to the nearest body above it, at the object's origin, while both are simulated. Its
/// limits are in degrees from the pose that the template gives.
class Joint : public engine::Component {
public:
    /// Local. The limb's direction, or for a hinge the axis that it bends about.
    engine::Vec3 Axis{0, 1, 0};
    float Swing = 40;
    float Twist = 20;
    bool Hinge = false;
    float Min = 0;
    float Max = 120;

protected:
    /// Before an animator can move the bones from their rest pose.
    void OnLoad(const engine::Node&) override { TieToAnchor(); }
    void OnCreate() override;

private:
    friend class Dynamics;
    void TieToAnchor();

    engine::Handle<RigidBody> Anchor;
    engine::Quat RestRotation;  ///< Relative to the anchor.

    FIELDS(Axis, Swing, Twist, Hinge, Min, Max)
};

}  // namespace physics
