#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineRun;

/// A coroutine that a component runs across frames: see Component::Run. It can `co_await` NextFrame(), Seconds(),
/// RealSeconds(), Until() and other routines. It takes its arguments by value and is never a capturing lambda, because
/// it outlives the call that made it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame frame) const noexcept { return frame.promise().Caller; }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { Failure = std::current_exception(); }

        RoutineRun* Run = nullptr;
        std::coroutine_handle<> Caller = std::noop_coroutine();
        std::exception_ptr Failure;
    };

    Routine(Routine&& other) noexcept : Body(std::exchange(other.Body, {})) {}
    ~Routine() {
        if (Body) Body.destroy();
    }

    bool await_ready() const { return false; }
    Frame await_suspend(Frame caller) const {
        Body.promise().Run = caller.promise().Run;
        Body.promise().Caller = caller;
        return Body;
    }
    void await_resume() const {
        if (Body.promise().Failure) std::rethrow_exception(Body.promise().Failure);
    }

private:
    friend struct RoutineRun;
    explicit Routine(Frame body) : Body(body) {}

    Frame Body;
};

/// Suspends a routine until a later frame on which the time has passed.
struct Delay {
    float Length;
    bool Real;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const {}
};

inline Delay NextFrame() {
    return {0, true};
}
/// Follows the time scale.
inline Delay Seconds(float seconds) {
    return {seconds, false};
}
inline Delay RealSeconds(float seconds) {
    return {seconds, true};
}

/// Tests the condition at once and then on every frame.
Routine Until(std::function<bool()> condition);

/// Refers to a routine that was started. Letting go of it does not stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : Run(std::move(run)) {}

    bool IsRunning() const;
    /// A routine that stops itself goes on to its next wait and no further. Does nothing to one that has ended.
    void Stop() const;

private:
    std::weak_ptr<RoutineRun> Run;
};

}  // namespace engine
