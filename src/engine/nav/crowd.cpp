/*
 * Keeps the enabled members in step with Detour's crowd and carries what it works out back to
 * their objects. In an `Agents` step, agents are settled on the mesh and given paths and speeds,
 * while obstacles are pinned; then one library update moves the walkers, and their objects follow.
 * Mesh and library crowd are made lazily, through `Mesh`. A member holds a slot only while that
 * library crowd exists, so members give up their slots before it goes.
 */
#include "engine/nav/crowd.h"

#include <DetourCommon.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"

namespace nav {
namespace {

using engine::Vec3;

constexpr int MaxMembers = 192;
constexpr float MaxRadius = 1.5f;
constexpr float LookAroundRadii = 6;
constexpr float ShortcutRange = 12;
constexpr float SeparationWeight = 0.6f;
/// A destination must move this many metres before a new path is sought.
constexpr float RerouteDistance = 0.2f;
/// Slower than this share of its speed, an agent is only being jostled and keeps its heading.
constexpr float TurningSpeedShare = 0.25f;
constexpr float MovedByOthers = 0.01f;
constexpr unsigned char WalkingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

void TuneAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.horizTime = 1.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &avoidance);
}

}  // namespace

void Crowd::SetSurface(engine::Handle<NavSurface> surface) {
    // Slots are handed back while the old crowd still exists, and that crowd goes before the mesh
    // it points to.
    for (const Member& member : Members) Unseat(*member.Itself);
    Steering.reset();
    Ground.reset();
    Surface = surface;
    Baked = false;
}

WalkMesh* Crowd::Mesh() {
    if (!Baked && Surface) Bake();
    return Ground.get();
}

void Crowd::Bake() {
    // Set before the outcome is known, so that a region without walkable ground is baked once and
    // not again at every step.
    Baked = true;
    const Vec3 center = Surface->Owner().Position() + Surface->Center;
    const Vec3 half = Surface->Size / 2.f;
    std::vector<Vec3> corners;
    for (physics::Collider* collider : physics::PhysicsWorld::Get().Colliders()) {
        if (collider->Static && !collider->IsTrigger) collider->AppendTriangles(corners);
    }
    Ground = WalkMesh::Bake(
        corners, {center - half, center + half, Surface->AgentRadius, Surface->AgentHeight, Surface->StepHeight});
    if (!Ground) return;
    Steering = std::make_unique<dtCrowd>();
    Steering->init(MaxMembers, MaxRadius, &Ground->Detour());
    TuneAvoidance(*Steering);
}

void Crowd::Remove(CrowdMember& member) {
    Unseat(member);
    std::erase_if(Members, [&](const Member& each) { return each.Itself == &member; });
}

bool Crowd::Seat(CrowdMember& member, Vec3 position) {
    dtCrowdAgentParams params{};
    params.radius = member.Radius;
    params.height = member.Height;
    params.collisionQueryRange = member.Radius * LookAroundRadii;
    params.pathOptimizationRange = ShortcutRange;
    params.separationWeight = SeparationWeight;
    // A full crowd answers with a negative slot; the member then stays without one and is tried
    // again at the next step.
    if (const int slot = Steering->addAgent(&position.x, &params); slot >= 0) member.Slot = slot;
    return member.Slot.has_value();
}

void Crowd::Unseat(CrowdMember& member) {
    if (member.Slot) Steering->removeAgent(*member.Slot);
    member.Slot.reset();
}

bool Crowd::Settle(NavAgent& agent) {
    const Vec3 position = agent.Owner().Position();
    // The agent's own walking does not count as a move, since `Carry` records each place where it
    // puts the object.
    if (agent.Slot && glm::distance(position, agent.LeftAt) < MovedByOthers) return true;
    Unseat(agent);
    // The new slot has no path yet, so the old route must not make `Route` return early.
    agent.Routed.reset();
    const auto point = Mesh() ? Ground->Nearest(position) : std::nullopt;
    if (!point || !Seat(agent, point->Position)) return false;
    agent.LeftAt = point->Position;
    agent.Owner().SetPosition(point->Position);
    return true;
}

/// The library never moves a member that it takes to be off the mesh, but others still avoid it.
void Crowd::Pin(CrowdMember& obstacle) {
    const Vec3 position = obstacle.Owner().Position();
    if (!obstacle.Slot && !Seat(obstacle, position)) return;
    dtCrowdAgent& seat = SeatOf(obstacle);
    seat.state = DT_CROWDAGENT_STATE_INVALID;
    dtVcopy(seat.npos, &position.x);
}

void Crowd::Route(NavAgent& agent) {
    // Measured from the last routed destination, so that small moves add up: three of 0.08 metres
    // one way make 0.24 and bring a new path.
    if (agent.Routed && glm::distance(*agent.Routed, *agent.Destination) < RerouteDistance) return;
    agent.Routed = agent.Destination;
    const MeshPoint goal = Ground->NearestReachable(SeatOf(agent).corridor.getFirstPoly(), *agent.Destination);
    Steering->requestMoveTarget(*agent.Slot, goal.Polygon, &goal.Position.x);
}

void Crowd::Direct(NavAgent& agent) {
    if (!Settle(agent)) return;
    dtCrowdAgent& seat = SeatOf(agent);
    if (agent.Destination) Route(agent);
    // The distance is to the reachable point that `Route` asked for, so an agent sent beyond its
    // island still comes to rest.
    const bool walking =
        agent.Destination && !agent.IsStopped && dtVdist(seat.npos, seat.targetPos) > agent.StoppingDistance;
    // An agent that merely waits keeps the walking state and can be pushed aside; a stopped one
    // holds its ground.
    seat.state = agent.IsStopped ? DT_CROWDAGENT_STATE_INVALID : DT_CROWDAGENT_STATE_WALKING;
    seat.params.height = agent.Height;
    seat.params.maxSpeed = walking ? agent.Speed : 0;
    seat.params.maxAcceleration = agent.Acceleration;
    seat.params.updateFlags = walking ? WalkingFlags : 0;
    if (!walking) dtVset(seat.vel, 0, 0, 0);
}

void Crowd::Carry(NavAgent& agent, float seconds) {
    const dtCrowdAgent& seat = SeatOf(agent);
    const Vec3 position = glm::make_vec3(seat.npos);
    engine::Object& object = agent.Owner();
    // Taken from the ground covered, so that being held up by a neighbour shows in it. `Step` has
    // made sure that `seconds` is above zero.
    agent.CurrentVelocity = (position - agent.LeftAt) / seconds;
    agent.LeftAt = position;

    const Vec3 heading = engine::Flattened(glm::make_vec3(seat.vel));
    // At a speed of 3, it turns only above 0.75 metres a second.
    const bool turns = agent.TurnsObject && glm::length(heading) > agent.Speed * TurningSpeedShare;
    // Its turn is read before it moves: moving leaves the turn as it is, but would have the object placed once more
    // only to read it.
    const engine::Quat facing = turns ? object.Rotation() : engine::Quat();
    object.SetPosition(position);
    if (turns) {
        object.SetRotation(engine::RotateTowards(facing, engine::LookRotation(heading), agent.TurnSpeed * seconds));
    }
}

void Crowd::Step(engine::Phase phase) {
    const float seconds = engine::Time::Delta();
    // `Mesh` comes last, so that nothing is baked here before there is a member to move; once it
    // passes, `Steering` exists too.
    if (phase != engine::Phase::Agents || Members.empty() || seconds <= 0 || !Mesh()) return;
    Seated.clear();
    for (const Member& member : Members) {
        if (member.Agent) {
            Direct(*member.Agent);
            if (member.Agent->Slot) Seated.push_back(member.Agent);
        } else {
            Pin(*member.Itself);
        }
    }
    Steering->update(seconds, nullptr);
    for (NavAgent* agent : Seated) Carry(*agent, seconds);
}

}  // namespace nav
