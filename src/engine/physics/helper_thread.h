#pragma once

// Internal to the physics module.

#include <atomic>
#include <functional>
#include <thread>

namespace physics {

/// One thread that does one piece of work at a time beside the game thread, which hands it over and later waits for
/// it. Work that the helper has not begun by then is done by the waiter itself, so a helper that the system has put
/// aside costs no more than doing the work in place.
class HelperThread {
public:
    HelperThread() = default;
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    /// `work` must not throw. Only one piece is handed over at a time: Finish comes before the next Begin.
    void Begin(std::function<void()> work);
    /// Returns once the work handed over is done, by whichever thread did it.
    void Finish();
    bool IsBusy() const { return Busy; }

private:
    enum State : int { Idle, Handed, Taken, Done, Leaving };

    void Serve();

    std::function<void()> Work;
    std::atomic<int> Now{Idle};
    bool Busy = false;  ///< Seen by the game thread only.
    std::thread Thread;
};

}  // namespace physics
