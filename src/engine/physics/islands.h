#pragma once

// Internal to the physics module.

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <condition_variable>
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

/// Solves islands on the game's thread and on a few helpers. Each has a solver of its own, and an island's bodies move
/// the same to the bit whichever solves it, and whether or not it shares a solve with others, as the library does.
class IslandSolvers {
public:
    explicit IslandSolvers(int helpers);
    ~IslandSolvers();
    IslandSolvers(const IslandSolvers&) = delete;
    IslandSolvers& operator=(const IslandSolvers&) = delete;

    void Solve(std::vector<Island>& islands, const btContactSolverInfo& info, btDispatcher* dispatcher);

private:
    struct Round {
        uint32_t Number = 0;
        std::vector<Island>* Islands = nullptr;
        const btContactSolverInfo* Info = nullptr;
        btDispatcher* Dispatcher = nullptr;
    };

    /// Solves islands of the round until none is left to take.
    void TakeIslands(const Round& round, btSequentialImpulseConstraintSolver& solver);
    void Help(int index);

    std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> Solvers;  ///< The game thread's first.
    std::vector<std::thread> Helpers;

    std::mutex Lock;
    std::condition_variable Wake, Finished;
    Round Present;
    bool Stopping = false;
    /// The round's number above, and the next island to take below: a helper that wakes late takes none of the next
    /// round's, which only starts once every island of this one is solved.
    std::atomic<uint64_t> Claim = 0;
    std::atomic<size_t> Solved = 0;
};

/// The library's world, but with the awake islands solved side by side.
class IslandWorld final : public btDiscreteDynamicsWorld {
public:
    IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration, int helpers);

    void solveConstraints(btContactSolverInfo& info) override;

    /// Off, the library solves them itself, in batches on the game's thread.
    bool SideBySide = true;

private:
    IslandSolvers Solvers;
    std::vector<Island> Islands;
};

}  // namespace physics
