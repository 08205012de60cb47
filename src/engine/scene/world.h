#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/system.h"
#include "engine/scene/time.h"

namespace engine {

/// Everything that runs: objects, systems and time. There is one world at a time, and the engine's free functions work
/// on it.
class World {
public:
    struct Options {
        uint64_t Seed = 1;
        /// With a start given, the wall clock runs on frame time from there. Without, it is the system's.
        std::optional<Instant> WallClock;
    };

    World() : World(Options()) {}
    explicit World(const Options& options);
    ~World();
    World(const World&) = delete;

    static World& Current();

    /// Runs one frame of that many real seconds. Drawing is up to the caller.
    void Step(float seconds = 1 / 60.f);
    /// Steps until that many real seconds have passed.
    void StepFor(float seconds, float frameLength = 1 / 60.f);

    void SetPaused(bool paused);
    /// The window has lost the focus, or the program has been sent to the background.
    bool IsPaused() const { return Paused; }
    /// Tells the components that the program ends.
    void Quit();

    void SetWallClock(Instant now);

    /// How much of the next fixed step has already passed, from 0 to 1.
    float FixedStepShare() const { return Clamp01(static_cast<float>(Clock.FixedBacklog / Time::FixedStep)); }
    /// During a fixed step: another one follows it in this frame.
    bool IsAnotherFixedStepDue() const {
        return Clock.FixedBacklog - Time::FixedStep + FixedStepSlack >= Time::FixedStep;
    }

private:
    friend struct WorldAccess;

    static constexpr double FixedStepSlack = 1e-6;

    struct Clocks {
        float Scale = 1;
        float Delta = 1 / 60.f;
        float RealDelta = 1 / 60.f;
        double Now = 0;
        double RealNow = 0;
        double FixedBacklog = 0;
        int Frame = 0;
        std::optional<Instant> WallClockAtStart;
    };

    void AdvanceClocks(float seconds);
    void RunFixedSteps();
    void RunPhase(Phase phase);

    Clocks Clock;
    RandomStream Chance;
    bool Paused = false;
    std::vector<std::unique_ptr<System>> Systems;  ///< In the order in which they were made.
    std::vector<System*> SystemsByIndex;
};

}  // namespace engine
