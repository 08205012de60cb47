#include "engine/physics/dynamics.h"

#include "engine/core/log.h"
#include "engine/physics/capsule_contacts.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace physics {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float Gravity = 9.81f;
constexpr float Friction = 0.8f;
/// Thin limbs spin too readily to be held by their joints. More inertia than their shape gives steadies them.
constexpr float LimbInertiaFactor = 4;
constexpr float LimbAngularDrag = 0.7f;
constexpr float HingeSoftness = 0.9f;
constexpr float HingeFirmness = 1;  ///< How quickly a hinge that is bent too far is pushed back.
/// Enough to hold a ragdoll's joints within their limits: more change little of how it falls, and each costs time.
constexpr int SolverIterations = 5;
/// How long a body must stay nearly still before it sleeps. A fallen zombie lies for three seconds, and the library's
/// own two seconds would keep it awake for almost all of them. A ragdoll that has landed is awake for most of its cost:
/// each tenth of a second here costs about 4% of the simulation's time in a fight with kills.
constexpr float SecondsBeforeSleep = 0.2f;
/// A ragdoll that has come to rest still trembles: its limbs turn against their joints and the ground faster than the
/// library's own threshold of one radian a second, which would keep the whole body awake until it is removed. Once it
/// lies on the ground, its hips and chest still rock on the spot at one to four radians a second.
constexpr float RagdollSleepingTurn = 4.f;  ///< Radians a second.

int Depth(const engine::Object& object) {
    return object.Parent() ? 1 + Depth(*object.Parent()) : 0;
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& anchor, btRigidBody& limb,
                                                  const btTransform& inAnchor, const btTransform& inLimb) {
    if (joint.Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(limb, anchor, inLimb, inAnchor);
        hinge->setLimit(glm::radians(joint.Min), glm::radians(joint.Max), HingeSoftness, HingeFirmness);
        return hinge;
    }
    auto socket = std::make_unique<btConeTwistConstraint>(anchor, limb, inAnchor, inLimb);
    socket->setLimit(glm::radians(joint.Swing), glm::radians(joint.Swing), glm::radians(joint.Twist));
    return socket;
}

}  // namespace

Dynamics::Dynamics() {
    FindCapsuleMeshContactsDirectly(Dispatcher);
    Simulated.setGravity({0, -Gravity, 0});
    Simulated.setForceUpdateAllAabbs(false);
    Simulated.getSolverInfo().m_numIterations = SolverIterations;
    gDeactivationTime = SecondsBeforeSleep;
}

Dynamics::~Dynamics() {
    Helper.Finish();
}

void Dynamics::AddScenery(Shape& shape) {
    Settle();
    btCollisionObject& object = shape.CollisionObject();
    object.setFriction(Friction);
    object.forceActivationState(ISLAND_SLEEPING);
    Simulated.addCollisionObject(&object, SceneryGroup, BodyGroup);
}

void Dynamics::RemoveScenery(Shape& shape) {
    Settle();
    Simulated.removeCollisionObject(&shape.CollisionObject());
    for (RigidBody* body : Moving) body->Moving->Body->activate();
}

void Dynamics::Remove(RigidBody& body) {
    std::erase(Joining, &body);
    if (!body.Moving) return;
    Settle();
    const btRigidBody* leaving = body.Moving->Body.get();
    for (RigidBody* other : Moving) {
        const btTypedConstraint* tie = other->Moving->Tie.get();
        if (tie && (&tie->getRigidBodyA() == leaving || &tie->getRigidBodyB() == leaving)) Untie(*other->Moving);
    }
    Simulated.removeRigidBody(body.Moving->Body.get());
    std::erase(Moving, &body);
    body.Moving.reset();
}

void Dynamics::Untie(RigidBody::Motion& motion) {
    Simulated.removeConstraint(motion.Tie.get());
    motion.Tie.reset();
}

void Dynamics::Admit() {
    std::ranges::stable_sort(Joining, {}, [](const RigidBody* body) { return Depth(body->Owner()); });
    for (RigidBody* body : std::exchange(Joining, {})) {
        const auto collider = body->Owner().Get<Collider>();
        if (!collider || collider->Static) {
            engine::LogError("{}: a body needs a collider that is not static", body->Owner().Path());
            continue;
        }
        Begin(*body, *collider);
        const auto joint = body->Owner().Get<Joint>();
        if (joint && joint->Anchor && joint->Anchor->Moving) Tie(*body, *joint);
    }
}

void Dynamics::Begin(RigidBody& body, const Collider& collider) {
    const engine::Object& object = body.Owner();
    body.Moving = std::make_unique<RigidBody::Motion>();
    RigidBody::Motion& motion = *body.Moving;
    motion.Volume = collider.BuildShape(object.Scale());
    motion.Volume->Place(object.Position(), object.Rotation());
    motion.ToObject = motion.Volume->Offset().inverse();
    motion.LeftAt = object.Position();
    motion.Latest.Now = motion.Volume->Pose();

    btRigidBody::btRigidBodyConstructionInfo info(body.Mass, nullptr, &motion.Volume->Geometry());
    motion.Volume->Geometry().calculateLocalInertia(body.Mass, info.m_localInertia);
    info.m_startWorldTransform = motion.Volume->Pose();
    info.m_linearDamping = body.Drag;
    info.m_angularDamping = body.AngularDrag;
    info.m_friction = Friction;
    motion.Body = std::make_unique<btRigidBody>(info);
    motion.Body->setCcdMotionThreshold(motion.Volume->Thickness());
    motion.Body->setCcdSweptSphereRadius(motion.Volume->Thickness() / 2);
    Simulated.addRigidBody(motion.Body.get(), BodyGroup, collider.IsTrigger ? 0 : SceneryGroup);
    if (!body.UseGravity) motion.Body->setGravity({0, 0, 0});
    Moving.push_back(&body);
}

void Dynamics::Tie(RigidBody& body, const Joint& joint) {
    btRigidBody& limb = *body.Moving->Body;
    btRigidBody& anchor = *joint.Anchor->Moving->Body;
    // The library bends a hinge about z and twists a socket about x.
    const Quat axes = engine::FromToRotation(joint.Hinge ? engine::AxisForward : engine::AxisRight, joint.Axis);
    const Vec3 pivot = body.Owner().Position();
    const btTransform atRest = ToBullet(pivot, joint.Anchor->Owner().Rotation() * joint.RestRotation * axes);
    const btTransform present = ToBullet(pivot, body.Owner().Rotation() * axes);
    body.Moving->Tie = MakeConstraint(joint, anchor, limb, anchor.getWorldTransform().inverseTimes(atRest),
                                      limb.getWorldTransform().inverseTimes(present));
    Simulated.addConstraint(body.Moving->Tie.get());

    for (btRigidBody* part : {&limb, &anchor})
        part->setSleepingThresholds(part->getLinearSleepingThreshold(), RagdollSleepingTurn);

    limb.setMassProps(body.Mass, limb.getLocalInertia() * LimbInertiaFactor);
    limb.updateInertiaTensor();
    limb.setDamping(body.Drag, std::max(body.AngularDrag, LimbAngularDrag));
}

/// Game code has put its object somewhere else.
bool Dynamics::WasMoved(const RigidBody& body) {
    constexpr float tolerance = 0.001f;
    return !body.Moving->Tie && glm::distance(body.Owner().Position(), body.Moving->LeftAt) > tolerance;
}

/// Takes in what game code has done to the body since the last step.
void Dynamics::Prepare(RigidBody& body) {
    RigidBody::Motion& motion = *body.Moving;
    btRigidBody& simulated = *motion.Body;
    if (WasMoved(body)) {
        motion.LeftAt = body.Owner().Position();
        motion.Volume->Place(body.Owner().Position(), body.Owner().Rotation());
        simulated.setCenterOfMassTransform(motion.Volume->Pose());
        simulated.activate();
    }
    motion.Pushes.push_back(ToBullet(std::exchange(body.PendingImpulse, Vec3(0))));
}

void Dynamics::Step() {
    if (Helper.IsBusy() || (Due > 0 && !MayGoOn())) Settle();
    if (Due == 0) {
        Admit();
        if (Moving.empty()) return;
    }
    for (RigidBody* body : Moving) Prepare(*body);
    if (!MayStepBeside()) {
        RunSteps(1);
        Replay(1, true);
        return;
    }
    if (Due++ == 0) {
        SteppedLayers = {};
        for (RigidBody* body : Moving) {
            RigidBody::Motion& motion = *body->Moving;
            if (motion.Tie) continue;
            if (!motion.LayersBelow) {
                motion.LayersBelow.emplace();
                for (const engine::Handle<Collider>& collider : body->Owner().GetAllInChildren<Collider>()) {
                    *motion.LayersBelow = *motion.LayersBelow | collider->Owner().Layer();
                }
            }
            SteppedLayers = SteppedLayers | *motion.LayersBelow;
        }
    }
    // The steps of a frame run together, once the last of them has been taken in.
    if (!engine::World::Current().IsAnotherFixedStepDue()) Helper.Begin([this, steps = Due] { RunSteps(steps); });
}

bool Dynamics::MayStepBeside() const {
    return std::ranges::all_of(Moving, [](const RigidBody* body) { return body->OnlyForShow; });
}

/// Another step may follow one that has been taken in and not yet run: nothing has joined, and game code has moved
/// none of the bodies in between.
bool Dynamics::MayGoOn() const {
    return Joining.empty() && MayStepBeside() &&
           std::ranges::none_of(Moving, [](const RigidBody* body) { return WasMoved(*body); });
}

/// Touches nothing but the library's world and the bodies' motions, so that it may run beside.
void Dynamics::RunSteps(int steps) {
    for (int step = 0; step < steps; ++step) {
        for (RigidBody* body : Moving) {
            RigidBody::Motion& motion = *body->Moving;
            btRigidBody& simulated = *motion.Body;
            if (const btVector3& push = motion.Pushes[step]; !push.isZero()) {
                simulated.applyCentralImpulse(push);
                simulated.activate();
            }
            motion.Latest.Before = simulated.getWorldTransform();
            motion.Latest.SleptThrough = !simulated.isActive();
        }
        Simulated.stepSimulation(engine::Time::FixedStep, 0);
        for (RigidBody* body : Moving) {
            RigidBody::Motion& motion = *body->Moving;
            motion.Latest.SleptThrough &= !motion.Body->isActive();
            motion.Latest.Now = motion.Body->getWorldTransform();
            if (!motion.Latest.SleptThrough) {
                motion.Latest.TurnBefore = motion.Latest.Before.getRotation();
                motion.Latest.TurnNow = motion.Latest.Now.getRotation();
            }
            if (step + 1 < steps) motion.Ends.push_back(motion.Latest);
        }
    }
}

/// Places the objects where each step left their bodies, in turn, as if each step had been placed when it ended; where
/// the last one left them only if `placeLast`.
void Dynamics::Replay(int steps, bool placeLast) {
    for (int step = 0; step + 1 < steps; ++step) {
        // A step's placement shows only in the bodies that sleep through the last step, which are left where an
        // earlier one put them. Where every body that it would place is placed again at the end, it is left out:
        // the last placement sets each pose from the last step's ends alone, parents before children.
        const bool seen = std::ranges::any_of(Moving, [step](const RigidBody* body) {
            return !body->Moving->Ends[step].SleptThrough && body->Moving->Latest.SleptThrough;
        });
        if (!seen) continue;
        for (RigidBody* body : Moving) std::swap(body->Moving->Ends[step], body->Moving->Latest);
        PlaceObjects(1);
        for (RigidBody* body : Moving) std::swap(body->Moving->Ends[step], body->Moving->Latest);
    }
    for (RigidBody* body : Moving) {
        body->Moving->Ends.clear();
        body->Moving->Pushes.clear();
    }
    if (placeLast) PlaceObjects(1);
}

/// Waits for the steps that run beside, or runs those taken in, and returns how many they were.
int Dynamics::FinishSteps() {
    if (Due == 0) return 0;
    const int steps = std::exchange(Due, 0);
    if (Helper.IsBusy()) {
        Helper.Finish();
    } else {
        RunSteps(steps);
    }
    return steps;
}

void Dynamics::Settle() {
    if (const int steps = FinishSteps()) Replay(steps, true);
}

void Dynamics::SettleAndPlace(float share) {
    // What PlaceObjects does to a body after the last step's placement is the same as without it: it skips the same
    // bodies (a body skipped there is still asleep or moved), and it sets every pose that it sets from nothing but the
    // last step's ends and the poses of the objects above, which it has set first.
    if (const int steps = FinishSteps()) Replay(steps, false);
    PlaceObjects(share);
}

void Dynamics::SettleFor(engine::LayerMask layers) {
    if (Due > 0 && layers.Overlaps(SteppedLayers)) Settle();
}

void Dynamics::PlaceObjects(float share) {
    for (RigidBody* body : Moving) {
        RigidBody::Motion& motion = *body->Moving;
        if (motion.Latest.SleptThrough || WasMoved(*body)) continue;
        const btTransform between(motion.Latest.TurnBefore.slerp(motion.Latest.TurnNow, share),
                                  motion.Latest.Before.getOrigin().lerp(motion.Latest.Now.getOrigin(), share));
        const btTransform pose = between * motion.ToObject;
        engine::Object& object = body->Owner();
        // A limb only turns, so that a joint under strain never stretches the skin.
        if (!motion.Tie) object.SetPosition(FromBullet(pose.getOrigin()));
        object.SetRotation(FromBullet(pose.getRotation()));
        motion.LeftAt = object.Position();
    }
}

}  // namespace physics
