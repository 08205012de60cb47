#pragma once

// Internal to the physics module.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/physics/shape.h"

namespace physics {

/// A body's part in the simulation. It has a shape of its own, so it outlasts changes to its collider.
struct RigidBody::Motion {
    std::unique_ptr<Shape> Volume;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btTypedConstraint> Tie;
    btTransform Before;         ///< Its pose one fixed step ago.
    // Worked out once a step rather than each time that its object is placed.
    btQuaternion TurnBefore, TurnNow;
    btTransform ToObject;       ///< From the body's pose to its object's: the volume's offset undone.
    engine::Vec3 LeftAt;        ///< Where its object was last put.
    bool SleptThrough = false;  ///< It slept through the last step, so its object is where the step left it.
};

/// Moves the bodies that are not kinematic.
class Dynamics {
public:
    static constexpr int SceneryGroup = btBroadphaseProxy::StaticFilter;
    static constexpr int BodyGroup = btBroadphaseProxy::DefaultFilter;

    Dynamics();

    void AddScenery(Shape& shape);
    void RemoveScenery(Shape& shape);
    /// It joins at the next step, with the others of its ragdoll.
    void Add(RigidBody& body) { Joining.push_back(&body); }
    void Remove(RigidBody& body);

    void Step();
    /// Places the objects `share` of the way from the pose before the last step to the present one.
    void PlaceObjects(float share);

    btDiscreteDynamicsWorld& World() { return Simulated; }

private:
    void Admit();
    void Begin(RigidBody& body, const Collider& collider);
    void Tie(RigidBody& body, const Joint& joint);
    void Untie(RigidBody::Motion& motion);
    static bool WasMoved(const RigidBody& body);
    static void Prepare(RigidBody& body);

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld Simulated{&Dispatcher, &Broadphase, &Solver, &Configuration};

    std::vector<RigidBody*> Joining;
    std::vector<RigidBody*> Moving;  ///< Parents before their children.
};

}  // namespace physics
