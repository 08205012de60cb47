#include "engine/physics/helper_thread.h"

#include <pthread.h>

#include <chrono>
#include <utility>

namespace physics {
namespace {

/// A helper that has just finished spins this long for the next piece before it sleeps: at many steps a second the
/// next one comes sooner, and waking a sleeping thread costs more than the work of a short step.
constexpr auto SpinBeforeSleep = std::chrono::microseconds(300);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

/// Waits while `state` holds `value`, spinning for a moment before it sleeps. Returns what it holds then.
int WaitWhile(const std::atomic<int>& state, int value) {
    const auto until = std::chrono::steady_clock::now() + SpinBeforeSleep;
    for (int turns = 0;; ++turns) {
        if (const int now = state.load(std::memory_order_acquire); now != value) return now;
        if (turns % 64 == 63 && std::chrono::steady_clock::now() > until) break;
        Pause();
    }
    state.wait(value, std::memory_order_acquire);
    return state.load(std::memory_order_acquire);
}

}  // namespace

HelperThread::~HelperThread() {
    if (Busy) Finish();
    if (!Thread.joinable()) return;
    Now.store(Leaving, std::memory_order_release);
    Now.notify_one();
    Thread.join();
}

void HelperThread::Begin(std::function<void()> work) {
    Work = std::move(work);
    Busy = true;
    if (!Thread.joinable()) {
        Thread = std::thread([this] { Serve(); });
        pthread_setname_np(Thread.native_handle(), "kd-bodies");
    }
    Now.store(Handed, std::memory_order_release);
    Now.notify_one();
}

void HelperThread::Finish() {
    if (!std::exchange(Busy, false)) return;
    if (int handed = Handed; Now.compare_exchange_strong(handed, Idle, std::memory_order_acquire)) {
        Work();
    } else {
        while (WaitWhile(Now, Taken) != Done) {
        }
        Now.store(Idle, std::memory_order_relaxed);
    }
    Work = nullptr;
}

void HelperThread::Serve() {
    for (int now = Now.load(std::memory_order_acquire);; now = WaitWhile(Now, now)) {
        if (now == Leaving) return;
        if (now != Handed || !Now.compare_exchange_strong(now, Taken, std::memory_order_acquire)) continue;
        Work();
        Now.store(Done, std::memory_order_release);
        Now.notify_one();
        now = Done;
    }
}

}  // namespace physics
