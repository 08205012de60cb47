#pragma once

// Internal to the physics module.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/helper_thread.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape.h"

namespace physics {

/// A body's part in the simulation. It has a shape of its own, so it outlasts changes to its collider.
struct RigidBody::Motion {
    /// What placing its object needs of where a step left it.
    struct StepEnd {
        btTransform Before;  ///< Its pose one fixed step ago.
        btTransform Now;
        // Worked out once a step rather than each time that its object is placed.
        btQuaternion TurnBefore, TurnNow;
        bool SleptThrough = false;  ///< It slept through the step, so its object is where the last one left it.
    };

    std::unique_ptr<Shape> Volume;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btTypedConstraint> Tie;
    StepEnd Latest;
    std::vector<StepEnd> Ends;      ///< Of the steps run beside before the latest, whose objects are not yet placed.
    std::vector<btVector3> Pushes;  ///< The impulse to give it before each step that is taken in and not yet run.
    btTransform ToObject;           ///< From the body's pose to its object's: the volume's offset undone.
    engine::Vec3 LeftAt;            ///< Where its object was last put.
    /// Of the colliders at and below a body tied to none, below which is all that its steps move: found once.
    std::optional<engine::LayerMask> LayersBelow;
};

/// Moves the bodies that are not kinematic.
class Dynamics {
public:
    static constexpr int SceneryGroup = btBroadphaseProxy::StaticFilter;
    static constexpr int BodyGroup = btBroadphaseProxy::DefaultFilter;

    Dynamics();
    ~Dynamics();

    void AddScenery(Shape& shape);
    void RemoveScenery(Shape& shape);
    /// It joins at the next step, with the others of its ragdoll.
    void Add(RigidBody& body) { Joining.push_back(&body); }
    void Remove(RigidBody& body);

    /// While every moving body is only for show, the fixed steps of a frame run together beside the frame's other work,
    /// from its last one on; anything that asks about the bodies, or of the library's world, first waits for them.
    void Step();
    /// Waits for the steps that run beside, if there are any, and puts the objects where each left their bodies.
    void Settle();
    /// Settles, then places the objects as PlaceObjects does. The objects are not put where the last step left them
    /// first, since nothing could see them there before they are placed again.
    void SettleAndPlace(float share);
    /// A step runs beside, or is taken in to run with the next.
    bool IsStepping() const { return Due > 0; }
    /// Settles first if a collider that the step beside may move is on one of `layers`.
    void SettleFor(engine::LayerMask layers);
    /// Places the objects `share` of the way from the pose before the last step to the present one.
    void PlaceObjects(float share);

    btDiscreteDynamicsWorld& World() {
        Settle();
        return Simulated;
    }

private:
    void Admit();
    void Begin(RigidBody& body, const Collider& collider);
    void Tie(RigidBody& body, const Joint& joint);
    void Untie(RigidBody::Motion& motion);
    bool MayStepBeside() const;
    bool MayGoOn() const;
    void RunSteps(int steps);
    int FinishSteps();
    void Replay(int steps, bool placeLast);
    static bool WasMoved(const RigidBody& body);
    static void Prepare(RigidBody& body);

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld Simulated{&Dispatcher, &Broadphase, &Solver, &Configuration};

    std::vector<RigidBody*> Joining;
    std::vector<RigidBody*> Moving;  ///< Parents before their children.
    /// While steps run beside: the layers of every collider that they may move.
    engine::LayerMask SteppedLayers;
    int Due = 0;          ///< Steps that run beside, or are taken in to, whose objects are not yet placed.
    HelperThread Helper;  ///< Last, so that it stops before the world that it steps goes.
};

}  // namespace physics
