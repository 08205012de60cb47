/*
 * Advances the running tweens once in each Tweens phase. Progress puts a run into the shared list;
 * Tween handles hold weak references, so the list, or the sequence that took the run over, keeps
 * it alive. Advance turns elapsed time into a lap and a progress, Show shapes these for Apply, and
 * Complete ends the run. Ended runs are dropped after the step.
 */
#include "engine/anim/tween.h"

#include "engine/scene/system.h"
#include "engine/scene/time.h"

namespace anim {

struct TweenRun {
    /// Gives back what is left of `seconds` after its end.
    float Advance(float seconds);
    void Complete();

    bool IsOver() const { return Ended || !Owner; }
    bool IsEndless() const { return Loops < 0; }
    float Length() const { return Duration * static_cast<float>(Loops); }

    // Progress fills Owner, Duration and Apply by position, so these three must stay first and in
    // this order.
    TweenOwner Owner;
    float Duration = 0;
    std::function<void(float)> Apply;
    std::vector<std::shared_ptr<TweenRun>> Steps;

    float Delay = 0;
    std::function<float(float)> Shape = [](float progress) { return Eased(Ease::OutQuad, progress); };
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    bool RealTime = false;
    std::function<void()> OnComplete;

    float Elapsed = 0;
    bool Ended = false;

private:
    float AdvanceSteps(float seconds);
    void Show(int lap, float progress) const;
};

namespace {

class Tweens : public engine::System {
public:
    void Step(engine::Phase phase) override {
        if (phase != engine::Phase::Tweens) return;
        // A copy is walked because callbacks may start tweens or gather them into a sequence,
        // which changes Runs. Tweens added meanwhile wait for the next step.
        for (const std::shared_ptr<TweenRun>& run : std::vector(Runs)) {
            if (run->IsOver()) continue;
            run->Advance(run->RealTime ? engine::Time::RealDelta() : engine::Time::Delta());
        }
        std::erase_if(Runs, [](const auto& run) { return run->IsOver(); });
    }

    std::vector<std::shared_ptr<TweenRun>> Runs;
};

std::vector<std::shared_ptr<TweenRun>>& Running() {
    return engine::SystemOf<Tweens>().Runs;
}

engine::Routine UntilEnded(Tween tween) {
    while (tween.IsRunning()) co_await engine::NextFrame();
}

}  // namespace

float TweenRun::Advance(float seconds) {
    Elapsed += seconds;
    const float time = Elapsed - Delay;
    if (time < 0) return 0;
    // Only time past the delay reaches the steps: with a Delay of 1, going from 0.9 to 1.2 passes
    // on 0.2, not 0.3.
    if (!Steps.empty()) return AdvanceSteps(std::min(seconds, time));
    if (!IsEndless() && time >= Length()) {
        Complete();
        return time - Length();
    }
    const float laps = Duration > 0 ? time / Duration : 0;
    Show(static_cast<int>(laps), glm::fract(laps));
    return 0;
}

float TweenRun::AdvanceSteps(float seconds) {
    for (const auto& step : Steps) {
        // What one step leaves over goes to the next: 0.3 seconds on steps of 0.1 and 0.5 put the
        // second at 0.2. A callback in the step may also end the sequence itself, so both are
        // checked afterwards.
        if (!step->IsOver()) seconds = step->Advance(seconds);
        if (!step->IsOver() || IsOver()) return 0;
    }
    Complete();
    return seconds;
}

void TweenRun::Show(int lap, float progress) const {
    if (!Apply) return;
    if (Looping == LoopType::Yoyo && lap % 2 == 1) progress = 1 - progress;
    const float shown = Shape(progress) + static_cast<float>(Looping == LoopType::Incremental ? lap : 0);
    engine::Guarded(nullptr, [&] { Apply(shown); });
}

void TweenRun::Complete() {
    if (IsOver() || IsEndless()) return;
    // Set before the callbacks, so that a Complete called from one of them returns at once.
    Ended = true;
    for (const auto& step : Steps) step->Complete();
    // The last lap decides the end value: two Yoyo laps end back at progress 0, three Incremental
    // ones at the eased end plus 2.
    Show(Loops - 1, 1);
    if (OnComplete) engine::Guarded(nullptr, OnComplete);
}

Tween& Tween::Change(const std::function<void(TweenRun&)>& change) {
    if (IsRunning()) change(*Run.lock());
    return *this;
}

Tween& Tween::Delay(float seconds) {
    return Change([&](TweenRun& run) { run.Delay = seconds; });
}

Tween& Tween::Eased(Ease ease) {
    return Change([&](TweenRun& run) { run.Shape = [ease](float progress) { return anim::Eased(ease, progress); }; });
}

Tween& Tween::Eased(const Curve& curve) {
    return Change([&](TweenRun& run) { run.Shape = [curve](float progress) { return curve.At(progress); }; });
}

Tween& Tween::Loops(int count, LoopType type) {
    return Change([&](TweenRun& run) {
        run.Loops = count == 0 ? 1 : count;
        run.Looping = type;
    });
}

Tween& Tween::RealTime() {
    return Change([](TweenRun& run) { run.RealTime = true; });
}

Tween& Tween::OnComplete(std::function<void()> action) {
    return Change([&](TweenRun& run) { run.OnComplete = std::move(action); });
}

bool Tween::IsRunning() const {
    const auto run = Run.lock();
    return run && !run->IsOver();
}

void Tween::Kill() const {
    if (const auto run = Run.lock()) run->Ended = true;
}

void Tween::Complete() const {
    if (const auto run = Run.lock()) run->Complete();
}

engine::Routine Tween::Ended() const {
    return UntilEnded(*this);
}

Tween Progress(TweenOwner owner, float seconds, std::function<void(float)> apply) {
    return Tween(Running().emplace_back(std::make_shared<TweenRun>(TweenRun{owner, seconds, std::move(apply)})));
}

Tween Wait(TweenOwner owner, float seconds) {
    return Progress(owner, seconds, nullptr);
}

Tween Sequence(TweenOwner owner, const std::vector<Tween>& steps) {
    return Wait(owner, 0).Change([&](TweenRun& sequence) {
        for (const Tween& step : steps) {
            // Out of the shared list, a step is advanced by the sequence alone and follows its
            // clock; the step's own RealTime is no longer read.
            if (step.IsRunning()) std::erase(Running(), sequence.Steps.emplace_back(step.Run.lock()));
        }
    });
}

void KillTweens(TweenOwner owner) {
    for (const auto& run : Running()) {
        if (run->Owner == owner) run->Ended = true;
    }
}

}  // namespace anim
