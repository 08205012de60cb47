#include "engine/physics/islands.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btQuickprof.h>

namespace physics {
namespace {

/// As the library numbers a tie's island: by its first body, unless that one is in none.
int IslandOf(const btTypedConstraint* tie) {
    const int first = tie->getRigidBodyA().getIslandTag();
    return first >= 0 ? first : tie->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const btTypedConstraint* left, const btTypedConstraint* right) const {
        return IslandOf(left) < IslandOf(right);
    }
};

/// Notes each awake island as the library's island manager hands it over, with its ties found as the library finds
/// them, in the same order.
struct IslandRecorder final : btSimulationIslandManager::IslandCallback {
    IslandRecorder(btAlignedObjectArray<btTypedConstraint*>& sorted, std::vector<Island>& into)
        : Sorted(sorted), Into(into) {}

    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** contacts, int contactCount,
                       int number) override {
        Island& island = Into.emplace_back();
        island.Bodies.assign(bodies, bodies + bodyCount);
        island.Contacts.assign(contacts, contacts + contactCount);
        int first = 0;
        if (number >= 0) {
            while (first < Sorted.size() && IslandOf(Sorted[first]) != number) ++first;
        }
        for (int i = first; i < Sorted.size(); ++i) {
            if (number < 0 || IslandOf(Sorted[i]) == number) island.Ties.push_back(Sorted[i]);
        }
    }

    btAlignedObjectArray<btTypedConstraint*>& Sorted;
    std::vector<Island>& Into;
};

// The library's own timings keep one tree for every thread, which helpers would tangle.
void EnterNoZone(const char*) {}
void LeaveNoZone() {}

}  // namespace

IslandSolvers::IslandSolvers(int helpers) {
    btSetCustomEnterProfileZoneFunc(EnterNoZone);
    btSetCustomLeaveProfileZoneFunc(LeaveNoZone);
    for (int i = 0; i <= helpers; ++i) Solvers.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
    for (int i = 1; i <= helpers; ++i) Helpers.emplace_back([this, i] { Help(i); });
}

IslandSolvers::~IslandSolvers() {
    {
        const std::lock_guard lock(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    for (std::thread& helper : Helpers) helper.join();
}

void IslandSolvers::Solve(std::vector<Island>& islands, const btContactSolverInfo& info, btDispatcher* dispatcher) {
    Round round{Present.Number + 1, &islands, &info, dispatcher};
    Solved = 0;
    Claim = uint64_t(round.Number) << 32;
    {
        const std::lock_guard lock(Lock);
        Present = round;
    }
    if (islands.size() > 1) Wake.notify_all();
    TakeIslands(round, *Solvers.front());
    // Only islands that a helper has taken are waited for.
    std::unique_lock lock(Lock);
    Finished.wait(lock, [&] { return Solved == islands.size(); });
}

void IslandSolvers::TakeIslands(const Round& round, btSequentialImpulseConstraintSolver& solver) {
    for (uint64_t claim = Claim;;) {
        const size_t index = claim & 0xffff'ffff;
        if (claim >> 32 != round.Number || index >= round.Islands->size()) return;
        if (!Claim.compare_exchange_weak(claim, claim + 1)) continue;
        Island& island = (*round.Islands)[index];
        solver.solveGroup(island.Bodies.data(), int(island.Bodies.size()), island.Contacts.data(),
                          int(island.Contacts.size()), island.Ties.data(), int(island.Ties.size()), *round.Info,
                          nullptr, round.Dispatcher);
        if (++Solved == round.Islands->size()) {
            const std::lock_guard lock(Lock);
            Finished.notify_one();
        }
        claim = Claim;
    }
}

void IslandSolvers::Help(int index) {
    uint32_t done = 0;
    std::unique_lock lock(Lock);
    for (;;) {
        Wake.wait(lock, [&] { return Stopping || Present.Number != done; });
        if (Stopping) return;
        const Round round = Present;
        done = round.Number;
        lock.unlock();
        TakeIslands(round, *Solvers[index]);
        lock.lock();
    }
}

IslandWorld::IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration, int helpers)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), Solvers(helpers) {}

void IslandWorld::solveConstraints(btContactSolverInfo& info) {
    if (!SideBySide) return btDiscreteDynamicsWorld::solveConstraints(info);
    // The ties in the order that the library's own sort leaves them, so that each island's come in the same order.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    Islands.clear();
    IslandRecorder recorder(m_sortedConstraints, Islands);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &recorder);
    Solvers.Solve(Islands, info, getDispatcher());
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

}  // namespace physics
