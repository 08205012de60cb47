/*
 * Runs coroutines across frames. Start runs a routine up to its first wait; there
 * Delay::await_suspend notes in the RoutineRun which coroutine sleeps and for how long, and Step
 * resumes it once IsDue agrees. Stop only sets Ended, and Step drops ended runs after its loop, so
 * a routine that stops itself is not destroyed while it runs.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/time.h"

namespace engine {
namespace {

/// Keeps a sum of frame times from missing its mark by a rounding error, and with it a whole frame.
constexpr float TimeSlack = 1e-5f;

// Counts the wait down. With frames of 0.02 s, Seconds(0.05) goes 0.03, 0.01, -0.01 and is due on
// the third frame after it began.
bool IsDue(RoutineRun& run) {
    if (run.WaitingSinceFrame == Time::Frame()) return false;
    run.Wait.Length -= run.Wait.Real ? Time::RealDelta() : Time::Delta();
    return run.Wait.Length <= TimeSlack;
}

}  // namespace

RoutineRun::RoutineRun(Component& owner, Routine routine)
    : Owner(owner), Outermost(std::move(routine)), Innermost(Outermost.Body) {
    Outermost.Body.promise().Run = this;
}

void RoutineRun::Resume() {
    Innermost.resume();
    if (!Outermost.Body.done()) return;
    Ended = true;
    Guarded(Owner.Get(), [&] { Outermost.await_resume(); });
}

void Delay::await_suspend(Routine::Frame frame) const {
    RoutineRun& run = *frame.promise().Run;
    run.Innermost = frame;
    run.Wait = *this;
    run.WaitingSinceFrame = Time::Frame();
}

Routine Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

bool RoutineHandle::IsRunning() const {
    const auto run = Run.lock();
    return run && !run->Ended;
}

void RoutineHandle::Stop() const {
    if (const auto run = Run.lock()) run->Ended = true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const auto run = Runs.emplace_back(std::make_shared<RoutineRun>(owner, std::move(routine)));
    std::erase_if(owner.Routines, [](const RoutineHandle& other) { return !other.IsRunning(); });
    owner.Routines.emplace_back(run);
    run->Resume();
    return RoutineHandle(run);
}

void Scheduler::Step(Phase phase) {
    if (phase != Phase::Routines) return;
    // Routines started during the loop are appended past count; Start has already run them to
    // their first wait.
    for (size_t i = 0, count = Runs.size(); i < count; ++i) {
        RoutineRun& run = *Runs[i];
        if (!run.Ended && IsDue(run)) run.Resume();
    }
    std::erase_if(Runs, [](const auto& run) { return run->Ended; });
}

}  // namespace engine
