#pragma once

// Internal to the navigation module.

#include <DetourCrowd.h>

#include <memory>
#include <vector>

#include "engine/nav/agent.h"
#include "engine/nav/surface.h"
#include "engine/nav/walk_mesh.h"
#include "engine/scene/system.h"

namespace nav {

/// Holds the scene's mesh and steers all agents over it.
class Crowd : public engine::System {
public:
    static Crowd& Get() { return engine::SystemOf<Crowd>(); }

    /// Forgets the mesh; the next one is baked for this surface.
    void SetSurface(engine::Handle<NavSurface> surface);
    engine::Handle<NavSurface> CurrentSurface() const { return Surface; }
    /// Null when the scene has no walkable ground.
    WalkMesh* Mesh();

    void Add(CrowdMember& member) { Members.push_back({&member, dynamic_cast<NavAgent*>(&member)}); }
    void Remove(CrowdMember& member);
    /// Makes sure that the agent is on the mesh where its object is. False when there is none near.
    bool Settle(NavAgent& agent);

    void Step(engine::Phase phase) override;

private:
    void Bake();
    bool Seat(CrowdMember& member, engine::Vec3 position);
    void Unseat(CrowdMember& member);
    dtCrowdAgent& SeatOf(const CrowdMember& member) { return *Steering->getEditableAgent(*member.Slot); }
    void Pin(CrowdMember& obstacle);
    void Direct(NavAgent& agent);
    void Route(NavAgent& agent);
    void Carry(NavAgent& agent, float seconds);

    /// What a member is, found once rather than at every step.
    struct Member {
        CrowdMember* Itself;
        NavAgent* Agent;  ///< Null for an obstacle.
    };

    engine::Handle<NavSurface> Surface;
    bool Baked = false;
    std::unique_ptr<WalkMesh> Ground;
    std::unique_ptr<dtCrowd> Steering;
    std::vector<Member> Members;
    std::vector<NavAgent*> Seated;  ///< The agents that this step moves; kept to spare an allocation a step.
};

}  // namespace nav
