#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/scene/component.h"

// A tween starts with the next tween step, takes its starting value when its delay is over, and is killed when its
// owner is destroyed. It goes on while the owner is inactive. The ease is OutQuad unless another is set.
//
//     Toast = anim::MoveY(*Panel, 20, 1.5f).Eased(anim::Ease::OutExpo).OnComplete([this] { Hide(); });
//     anim::Value(this, Cover->Alpha, 0.f, 0.3f, [this](float alpha) { Cover->Alpha = alpha; });
namespace anim {

ENUM(LoopType, Restart, Yoyo, Incremental)

/// Fast takes the short way to the angles and FastBeyond360 the whole difference; the others add them to the rotation.
ENUM(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd)

/// An object or a component.
using TweenOwner = engine::Handle<engine::Entity>;

struct TweenRun;

/// Refers to a tween. Letting go of it does not stop the tween; on an empty or ended one every call does nothing.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenRun> run) : Run(std::move(run)) {}

    Tween& Delay(float seconds);
    Tween& Eased(Ease ease);
    Tween& Eased(const Curve& curve);
    /// Plays `count` times in all; a negative count never ends.
    Tween& Loops(int count, LoopType type = LoopType::Restart);
    /// Ignores the time scale.
    Tween& RealTime();
    Tween& OnComplete(std::function<void()> action);

    bool IsRunning() const;
    /// Stops where it is, without its completion.
    void Kill() const;
    /// Jumps to the end and runs the completion. An endless tween is left alone.
    void Complete() const;
    /// For `co_await`: until it has completed or been killed.
    engine::Routine Ended() const;

private:
    friend Tween Sequence(TweenOwner, const std::vector<Tween>&);
    Tween& Change(const std::function<void(TweenRun&)>& change);

    std::weak_ptr<TweenRun> Run;
};

/// Calls `apply` with the eased progress from 0 to 1 (which an ease or an incremental loop may exceed).
Tween Progress(TweenOwner owner, float seconds, std::function<void(float)> apply);

/// A float, vector or colour, handed to `apply` at every step.
template <class T>
Tween Value(TweenOwner owner, T from, std::type_identity_t<T> to, float seconds,
            std::type_identity_t<std::function<void(T)>> apply) {
    const engine::Vec4 start = engine::detail::ToNumbers(from), end = engine::detail::ToNumbers(to);
    return Progress(owner, seconds, [=, apply = std::move(apply)](float progress) {
        apply(engine::detail::FromNumbers<T>(glm::mix(start, end, progress)));
    });
}

/// A float field of a component, such as a group's alpha, from the value that it has when the tween begins.
Tween Fade(engine::Component& owner, float& field, float to, float seconds);

// The object's local pose. The object owns these.

Tween Move(engine::Object& object, engine::Vec3 to, float seconds);
Tween MoveX(engine::Object& object, float to, float seconds);
Tween MoveY(engine::Object& object, float to, float seconds);
Tween MoveZ(engine::Object& object, float to, float seconds);
Tween Rotate(engine::Object& object, engine::Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
Tween Scale(engine::Object& object, engine::Vec3 to, float seconds);

struct ShakeStyle {
    float Strength = 1;     ///< The first offset; it fades to nothing.
    int Vibrato = 10;       ///< Jolts a second.
    float Randomness = 90;  ///< Degrees by which a jolt may miss the opposite of the last.
};

/// Hands `apply` an offset in the plane, which ends at zero.
Tween Shake(TweenOwner owner, float seconds, ShakeStyle style, std::function<void(engine::Vec2)> apply);

/// Whole numbers, cut toward zero, that end exactly on `to`.
Tween CountUp(TweenOwner owner, long long from, long long to, float seconds, std::function<void(long long)> apply);

/// Reveals UTF-8 text a character at a time. Tags take no time and are always whole and closed.
Tween TypeText(TweenOwner owner, std::string text, float seconds, std::function<void(const std::string&)> apply);

/// Changes one text into another from the left, with running digits in place of what is still to come.
Tween RollDigits(TweenOwner owner, std::string text, float seconds, std::function<void(const std::string&)> apply);

/// Does nothing for a while: a pause in a sequence, or with OnComplete a call in one.
Tween Wait(TweenOwner owner, float seconds);

/// Takes over tweens that were just made and plays them one after another, once.
Tween Sequence(TweenOwner owner, const std::vector<Tween>& steps);

/// Kills every tween of that owner.
void KillTweens(TweenOwner owner);

}  // namespace anim
