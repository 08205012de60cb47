/*
 * Splits two parts of a physics step, finding contacts and solving constraints, into jobs that a
 * Crew spreads over threads, while keeping manifolds and ties in the library's order.
 * ContactDispatcher lets the library walk the pairs in turn and sets aside those of a capsule and
 * a mesh, which run together afterwards. IslandWorld first records the awake islands, then has
 * IslandSolvers solve them. Both go through Crew::Run, which returns only once every job is done,
 * so the lists that the jobs point into must stay unchanged until then.
 */
#include "engine/physics/islands.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btQuickprof.h>

namespace physics {
namespace {

/// As the library numbers a tie's island: by its first body, unless that one is in none.
int IslandOf(const btTypedConstraint* tie) {
    // A static body has a negative tag: with tags -1 and 4 the tie belongs to island 4.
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
        // The arrays handed in are the manager's own and are reused for the next island, so their
        // pointers are copied for the solve that comes later.
        Island& island = Into.emplace_back();
        island.Bodies.assign(bodies, bodies + bodyCount);
        island.Contacts.assign(contacts, contacts + contactCount);
        int first = 0;
        // A negative number means that the islands were not split, so the one group takes every
        // tie. Otherwise, with sorted ties in islands 0, 2, 2, 5 and number 2, the search stops at
        // index 1 and the ties at 1 and 2 are taken.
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

Crew::Crew(int helpers) {
    // Started in the body, when the lock, the conditions and the counters that Help uses are all
    // constructed. Numbers begin at 1, since 0 is the thread that calls Run.
    for (int i = 1; i <= helpers; ++i) Helpers.emplace_back([this, i] { Help(i); });
}

Crew::~Crew() {
    {
        // Set under the lock, so that a helper between testing its condition and falling asleep
        // cannot miss the wake that follows.
        const std::lock_guard lock(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    for (std::thread& helper : Helpers) helper.join();
}

// One round at a time, from one thread. With a count of 0 no job is claimed and the wait ends at
// once.
void Crew::Run(size_t count, const std::function<void(size_t, int)>& job) {
    const Round round{Present.Number + 1, count, &job};
    Done = 0;
    // Reset before the round is published, so a helper that sees the new round finds its claims
    // ready, and one still holding the old round finds another number and leaves.
    Claim = uint64_t(round.Number) << 32;
    {
        const std::lock_guard lock(Lock);
        Present = round;
    }
    // A single job is left to the caller, as waking helpers for it would gain nothing.
    if (count > 1) Wake.notify_all();
    TakeJobs(round, 0);
    std::unique_lock lock(Lock);
    Finished.wait(lock, [&] { return Done == count; });
}

void Crew::TakeJobs(const Round& round, int worker) {
    for (uint64_t claim = Claim;;) {
        // In round 3 a claim of (3 << 32) + 5 offers job 5, and whoever swaps in the value one
        // higher owns that job. The round's job pointer is followed only after such a swap, so a
        // late helper never uses one whose Run has returned.
        const size_t index = claim & 0xffff'ffff;
        if (claim >> 32 != round.Number || index >= round.Count) return;
        // A failed swap reloads `claim`, so both the round and the index are tested again before
        // the next try.
        if (!Claim.compare_exchange_weak(claim, claim + 1)) continue;
        (*round.Job)(index, worker);
        if (++Done == round.Count) {
            // Taking the lock keeps this notice from falling between Run's test of Done and its
            // sleep, where it would be lost.
            const std::lock_guard lock(Lock);
            Finished.notify_one();
        }
        claim = Claim;
    }
}

void Crew::Help(int worker) {
    uint32_t done = 0;
    std::unique_lock lock(Lock);
    for (;;) {
        Wake.wait(lock, [&] { return Stopping || Present.Number != done; });
        if (Stopping) return;
        // Copied under the lock, since Run may publish another round while this one is worked on.
        // A helper that slept through some rounds simply joins the present one.
        const Round round = Present;
        done = round.Number;
        lock.unlock();
        TakeJobs(round, worker);
        lock.lock();
    }
}

IslandSolvers::IslandSolvers(Crew& crew) : Workers(crew) {
    // These hooks are global to the library, so its profiling is off for every world in the
    // process, not just this one.
    btSetCustomEnterProfileZoneFunc(EnterNoZone);
    btSetCustomLeaveProfileZoneFunc(LeaveNoZone);
    for (int i = 0; i < crew.Size(); ++i) Solvers.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
}

void IslandSolvers::Solve(std::vector<Island>& islands, const btContactSolverInfo& info, btDispatcher* dispatcher) {
    Workers.Run(islands.size(), [&](size_t index, int worker) {
        Island& island = islands[index];
        // A solver keeps working arrays between calls, so no two threads may share one. The worker
        // number picks it: three helpers give a crew of 4 and solvers 0 to 3.
        Solvers[worker]->solveGroup(island.Bodies.data(), int(island.Bodies.size()), island.Contacts.data(),
                                    int(island.Contacts.size()), island.Ties.data(), int(island.Ties.size()), info,
                                    nullptr, dispatcher);
    });
}

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration, Crew& crew)
    : btCollisionDispatcher(configuration), Workers(crew) {
    setNearCallback(Near);
}

void ContactDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    // Holds pointers into the pair cache, good only for this call; the library's walk below fills
    // it through Near.
    Deferred.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    Workers.Run(Deferred.size(), [&](size_t index, int) {
        btBroadphasePair& pair = *Deferred[index];
        const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const btCollisionObjectWrapper firstWrap(nullptr, first->getCollisionShape(), first,
                                                 first->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper secondWrap(nullptr, second->getCollisionShape(), second,
                                                  second->getWorldTransform(), -1, -1);
        btManifoldResult result(&firstWrap, &secondWrap);
        // Each job has a pair of its own, and with it an algorithm and manifold that no other job
        // writes.
        pair.m_algorithm->processCollision(&firstWrap, &secondWrap, info, &result);
    });
}

/// As the library's own, but a capsule and a mesh that already have their algorithm, and so their manifold, are left
/// for later.
void ContactDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<ContactDispatcher&>(dispatcher);
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const int shapes[] = {first->getCollisionShape()->getShapeType(), second->getCollisionShape()->getShapeType()};
    const bool isCapsuleAndMesh = (shapes[0] == CAPSULE_SHAPE_PROXYTYPE && shapes[1] == TRIANGLE_MESH_SHAPE_PROXYTYPE) ||
                                  (shapes[1] == CAPSULE_SHAPE_PROXYTYPE && shapes[0] == TRIANGLE_MESH_SHAPE_PROXYTYPE);
    // Pairs that must not collide also go to the library's callback, which makes the same test and
    // does nothing with them.
    if (!self.SideBySide || !isCapsuleAndMesh || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE ||
        !dispatcher.needsCollision(first, second)) {
        return defaultNearCallback(pair, dispatcher, info);
    }
    if (!pair.m_algorithm) {
        const btCollisionObjectWrapper firstWrap(nullptr, first->getCollisionShape(), first,
                                                 first->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper secondWrap(nullptr, second->getCollisionShape(), second,
                                                  second->getWorldTransform(), -1, -1);
        // Made here, on the walking thread and in pair order, because making the algorithm also
        // makes its manifold; inside a job, the order of manifolds would depend on the threads'
        // timing.
        pair.m_algorithm = dispatcher.findAlgorithm(&firstWrap, &secondWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    if (pair.m_algorithm) self.Deferred.push_back(&pair);
}

IslandWorld::IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration, Crew& crew)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), Solvers(crew) {}

void IslandWorld::solveConstraints(btContactSolverInfo& info) {
    if (!SideBySide) return btDiscreteDynamicsWorld::solveConstraints(info);
    // The ties in the order that the library's own sort leaves them, so that each island's come in the same order.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    // This sort is not stable, so the order within an island depends on the starting order too;
    // hence the fresh copy from m_constraints each time.
    m_sortedConstraints.quickSort(ByIsland());
    Islands.clear();
    IslandRecorder recorder(m_sortedConstraints, Islands);
    // The world's own solver still gets the calls that open and close a solve, although the
    // islands go to the solvers of the crew.
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &recorder);
    Solvers.Solve(Islands, info, getDispatcher());
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

}  // namespace physics
