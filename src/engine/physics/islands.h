#pragma once

// Internal to the physics module.

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace physics {

/// Bodies that touch or are tied to one another, with their contacts and ties: the solver moves each such group on its
/// own, so groups can be solved side by side.
struct Island {
    std::vector<btCollisionObject*> Bodies;
    std::vector<btPersistentManifold*> Contacts;
    std::vector<btTypedConstraint*> Ties;
};

/// The game's thread and a few helpers, which share out the jobs of a round: each job is taken once, and only jobs
/// that a helper has taken are waited for.
class Crew {
public:
    explicit Crew(int helpers);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    int Size() const { return int(Helpers.size()) + 1; }
    /// Calls `job` with each index below `count` and the number of the thread that takes it, 0 for the game's.
    void Run(size_t count, const std::function<void(size_t job, int worker)>& job);

private:
    struct Round {
        uint32_t Number = 0;
        size_t Count = 0;
        const std::function<void(size_t, int)>* Job = nullptr;
    };

    void TakeJobs(const Round& round, int worker);
    void Help(int worker);

    std::vector<std::thread> Helpers;
    std::mutex Lock;
    std::condition_variable Wake, Finished;
    Round Present;
    bool Stopping = false;
    /// The round's number above, and the next job to take below: a helper that wakes late takes none of the next
    /// round's, which only starts once every job of this one is done.
    std::atomic<uint64_t> Claim = 0;
    std::atomic<size_t> Done = 0;
};

/// Solves islands side by side, each thread with a solver of its own. An island's bodies move the same to the bit
/// whichever solves it, and whether or not it shares a solve with others, as the library does.
class IslandSolvers {
public:
    explicit IslandSolvers(Crew& crew);
    void Solve(std::vector<Island>& islands, const btContactSolverInfo& info, btDispatcher* dispatcher);

private:
    Crew& Workers;
    std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> Solvers;  ///< One a thread.
};

/// The library's dispatcher, but with the contacts of capsules and meshes found side by side. Only they are, since
/// they are most of the cost and make no manifolds as they go: the others make theirs while they work, and the order
/// of the manifolds is the order in which the solver meets the contacts.
class ContactDispatcher final : public btCollisionDispatcher {
public:
    ContactDispatcher(btCollisionConfiguration* configuration, Crew& crew);
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    /// Off, every pair is handled in turn.
    bool SideBySide = true;

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    Crew& Workers;
    std::vector<btBroadphasePair*> Deferred;
};

/// The library's world, but with the awake islands solved side by side.
class IslandWorld final : public btDiscreteDynamicsWorld {
public:
    IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration, Crew& crew);

    void solveConstraints(btContactSolverInfo& info) override;

    /// Off, the library solves them itself, in batches on the game's thread.
    bool SideBySide = true;

private:
    IslandSolvers Solvers;
    std::vector<Island> Islands;
};

}  // namespace physics
