/*
 * Keeps agents and obstacles in the crowd while they are enabled, and leaves each agent's
 * destination for the crowd's next step.
 */
#include "engine/nav/agent.h"

#include "engine/nav/crowd.h"

namespace nav {

REGISTER_COMPONENT(NavAgent, CrowdMember)
REGISTER_COMPONENT(NavObstacle, CrowdMember)

void CrowdMember::OnEnable() {
    Crowd::Get().Add(*this);
}

void CrowdMember::OnDisable() {
    Crowd::Get().Remove(*this);
}

void NavAgent::OnDisable() {
    CrowdMember::OnDisable();
    Destination.reset();
    CurrentVelocity = {};
}

bool NavAgent::SetDestination(engine::Vec3 target) {
    // Both tests come before the assignment, so a refused call leaves the earlier destination
    // standing.
    if (!IsLive() || !Crowd::Get().Settle(*this)) return false;
    Destination = target;
    return true;
}

bool NavAgent::Warp(engine::Vec3 position) {
    const std::optional<engine::Vec3> walkable = NearestWalkable(position);
    if (walkable) Owner().SetPosition(*walkable);
    return walkable.has_value();
}

}  // namespace nav
