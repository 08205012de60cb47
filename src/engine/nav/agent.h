#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace nav {

class Crowd;

/// What agents and obstacles share: a place in the crowd while enabled.
class CrowdMember : public engine::Component {
public:
    float Radius = 0.35f;
    float Height = 1.97f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Crowd;

    std::optional<int> Slot;  ///< In the library's crowd.

    FIELDS(Radius, Height)
};

/// Stands where its object is, and agents steer round it.
class NavObstacle : public CrowdMember {};

/// Walks its object over the navigation mesh and round others. It snaps to the mesh when enabled, and again whenever
/// something else has moved the object. Disabling it forgets the destination.
class NavAgent : public CrowdMember {
public:
    float Speed = 3;
    float Acceleration = 12;
    float TurnSpeed = 240;  ///< Degrees a second.
    float StoppingDistance = 0.1f;
    bool TurnsObject = true;
    /// Stands still, and keeps its destination.
    bool IsStopped = false;

    /// Heads for the reachable point closest to `target`. Cheap to repeat. False when the agent is disabled or nowhere
    /// near the mesh.
    bool SetDestination(engine::Vec3 target);
    /// Puts it on the mesh at once; false when there is none near.
    bool Warp(engine::Vec3 position);

    engine::Vec3 Velocity() const { return CurrentVelocity; }

protected:
    void OnDisable() override;

private:
    friend class Crowd;

    std::optional<engine::Vec3> Destination;
    std::optional<engine::Vec3> Routed;  ///< The destination that the present path was sought for.
    engine::Vec3 LeftAt;                 ///< Where it last put its object.
    engine::Vec3 CurrentVelocity;

    FIELDS(Speed, Acceleration, TurnSpeed, StoppingDistance, TurnsObject)
};

}  // namespace nav
