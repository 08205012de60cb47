/*
 * Runs the frame of the single world. Step advances the clocks, lets a scene change happen, and
 * then alternates between the components' callbacks in Lifecycle and the phases in which each
 * system gets its Step. Systems are made on first request and listed twice: Systems owns them in
 * order of creation, SystemsByIndex finds them by type. Time, Random and the system lookup go
 * through World::Current, so they throw when there is no world.
 */
#include "engine/scene/world.h"

#include "engine/scene/input.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

/// A longer frame (a load, a window being dragged) slows the game down instead of making it leap.
constexpr float LongestGameFrame = 0.1f;

World* current = nullptr;

std::chrono::milliseconds ToMilliseconds(double seconds) {
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

}  // namespace

struct WorldAccess {
    static auto& Clock() { return World::Current().Clock; }
    static auto& Chance() { return World::Current().Chance; }
    static auto& Systems() { return World::Current().Systems; }
    static auto& SystemsByIndex() { return World::Current().SystemsByIndex; }
};

World::World(const Options& options) : Chance(options.Seed) {
    if (current) throw std::logic_error("there is a world already");
    current = this;
    Clock.WallClockAtStart = options.WallClock;
}

// Objects go first, while the systems still stand. Systems end in reverse order of creation, so
// one that asked for another in its constructor ends before it. The current world is cleared last,
// since destructors may still need it.
World::~World() {
    SystemOf<Lifecycle>().DestroyAll();
    while (!Systems.empty()) {
        std::unique_ptr<System> last = std::move(Systems.back());
        Systems.pop_back();
        std::ranges::replace(SystemsByIndex, last.get(), nullptr);
    }
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("there is no world");
    return *current;
}

void World::Step(float seconds) {
    Lifecycle& lifecycle = SystemOf<Lifecycle>();
    AdvanceClocks(seconds);
    Scenes::Get().Advance();
    Input::Get().BeginFrame();
    RunPhase(Phase::Input);
    RunPhase(Phase::Services);
    RunFixedSteps();
    lifecycle.RunStarts();
    lifecycle.RunUpdates();
    RunPhase(Phase::Routines);
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    RunPhase(Phase::Agents);
    RunPhase(Phase::Poses);
    lifecycle.RunStarts();  // So that what this frame made is not drawn before it has started.
    lifecycle.RunLateUpdates();
    lifecycle.DestroyDoomed();
    RunPhase(Phase::Present);
}

void World::StepFor(float seconds, float frameLength) {
    for (int frames = RoundToInt(seconds / frameLength); frames > 0; --frames) Step(frameLength);
}

void World::AdvanceClocks(float seconds) {
    ++Clock.Frame;
    Clock.RealDelta = seconds;
    Clock.RealNow += seconds;
    // Capped before scaling: a frame of 0.5 s at scale 2 moves the game by 0.2 s, while RealDelta
    // stays 0.5.
    Clock.Delta = std::min(seconds, LongestGameFrame) * Clock.Scale;
    Clock.Now += Clock.Delta;
}

void World::RunFixedSteps() {
    // Delta reads FixedStep until the loop is over. Time that does not fill a step is carried on:
    // 0.05 s on an empty backlog gives two steps and leaves 0.01 s.
    const float frameDelta = std::exchange(Clock.Delta, Time::FixedStep);
    for (Clock.FixedBacklog += frameDelta; Clock.FixedBacklog + FixedStepSlack >= Time::FixedStep;
         Clock.FixedBacklog -= Time::FixedStep) {
        SystemOf<Lifecycle>().RunFixedUpdates();
        RunPhase(Phase::Physics);
    }
    Clock.Delta = frameDelta;
}

void World::RunPhase(Phase phase) {
    // Goes by index and reads the size each time, because a Step may create a system, which is
    // appended and joins this phase.
    for (size_t i = 0; i < Systems.size(); ++i) Guarded(nullptr, [&] { Systems[i]->Step(phase); });
}

void World::SetPaused(bool paused) {
    Paused = paused;
    if (paused) Input::Get().CancelAll();
    SystemOf<Lifecycle>().TellPause(paused);
}

void World::Quit() {
    SystemOf<Lifecycle>().TellQuit();
}

void World::SetWallClock(Instant now) {
    // Sets the start back by the real time already run, so that WallClock gives this instant now
    // and goes on from it.
    Clock.WallClockAtStart = now - ToMilliseconds(Clock.RealNow);
}

size_t detail::NewSystemIndex() {
    static size_t count = 0;
    return count++;
}

System* detail::FindSystem(size_t index) {
    const std::vector<System*>& systems = WorldAccess::SystemsByIndex();
    return index < systems.size() ? systems[index] : nullptr;
}

System& detail::KeepSystem(size_t index, std::unique_ptr<System> system) {
    std::vector<System*>& byIndex = WorldAccess::SystemsByIndex();
    // Indices are counted across all worlds, so a type this world has not used may leave a null
    // slot.
    byIndex.resize(std::max(byIndex.size(), index + 1));
    byIndex[index] = system.get();
    return *WorldAccess::Systems().emplace_back(std::move(system));
}

RandomStream& Random() {
    return WorldAccess::Chance();
}

namespace Time {

float Delta() {
    return WorldAccess::Clock().Delta;
}

float RealDelta() {
    return WorldAccess::Clock().RealDelta;
}

double Now() {
    return WorldAccess::Clock().Now;
}

double RealNow() {
    return WorldAccess::Clock().RealNow;
}

int Frame() {
    return WorldAccess::Clock().Frame;
}

float Scale() {
    return WorldAccess::Clock().Scale;
}

void SetScale(float scale) {
    // A negative scale would make Delta negative and run the game clock backwards.
    WorldAccess::Clock().Scale = std::max(scale, 0.f);
}

Instant WallClock() {
    const std::optional<Instant>& start = WorldAccess::Clock().WallClockAtStart;
    if (start) return *start + ToMilliseconds(RealNow());
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace Time
}  // namespace engine
