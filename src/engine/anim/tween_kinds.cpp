/*
 * Builds the ready-made tweens on Progress, each as a function that turns progress into a new
 * value. Those that start from the current pose or field go through FromCurrent; the text tweens
 * share Revealed, and Shake lays out its whole path in advance. Objects and fields are captured by
 * reference, which holds because the object or component is also the owner, and a run whose owner
 * is gone is not applied.
 */
#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"

namespace anim {

using engine::Object;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Calls `apply(start, progress)`, where `start` is what `read` gave at the first step.
Tween FromCurrent(TweenOwner owner, float seconds, auto read, auto apply) {
    return Progress(owner, seconds, [=, start = std::optional<decltype(read())>()](float progress) mutable {
        // Read at the first call and not at creation, so that a delay or the earlier steps of a
        // sequence can still move the start.
        if (!start) start = read();
        apply(*start, progress);
    });
}

Tween MoveAlong(Object& object, int axis, float to, float seconds) {
    return FromCurrent(
        object, seconds, [&object, axis] { return object.LocalPosition()[axis]; },
        [&object, axis, to](float from, float progress) {
            // The whole position is read afresh so that tweens on other axes can run at the same
            // time.
            Vec3 position = object.LocalPosition();
            position[axis] = glm::mix(from, to, progress);
            object.SetLocalPosition(position);
        });
}

Quat Turned(const Object& object, Quat from, Vec3 degrees, RotateMode mode, float progress) {
    if (mode == RotateMode::LocalAxisAdd) return from * engine::FromEuler(degrees * progress);
    if (mode == RotateMode::WorldAxisAdd) {
        const Quat parent = object.Parent() ? object.Parent()->Rotation() : Quat();
        // The turn is about world axes but the result is local: parent times result equals turn
        // times parent times from.
        return glm::inverse(parent) * engine::FromEuler(degrees * progress) * parent * from;
    }
    const Vec3 start = engine::ToEuler(from);
    Vec3 turn = degrees - start;
    if (mode == RotateMode::Fast) {
        // From 350 to 10 degrees, Fast turns by 20, where the plain difference would turn by -340.
        for (int axis = 0; axis < Vec3::length(); ++axis) turn[axis] = engine::DeltaAngle(start[axis], degrees[axis]);
    }
    return engine::FromEuler(start + turn * progress);
}

bool StartsCharacter(char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so a two-byte letter such as C3 A9 counts
    // once.
    return (byte & 0xC0) != 0x80;
}

/// The text with every tag, but only its first characters; `hidden` stands in for each of the others.
std::string Revealed(std::string_view text, float share, const std::function<std::string()>& hidden) {
    const auto forEachByte = [&](auto onTag, auto onLetter) {
        for (size_t i = 0; i < text.size(); ++i) {
            const size_t close = text[i] == '<' ? text.find('>', i) : text.npos;
            if (close == text.npos) {
                onLetter(text[i]);
            } else {
                onTag(text.substr(i, close - i + 1));
                i = close;
            }
        }
    };
    int count = 0;
    forEachByte([](std::string_view) {}, [&](char byte) { count += StartsCharacter(byte); });

    // At share 0.5 a tagged two-letter word has count 2 and left 1: its first letter shows,
    // between both whole tags.
    int left = engine::RoundToInt(static_cast<float>(count) * share);
    std::string shown;
    forEachByte([&](std::string_view tag) { shown += tag; },
                [&](char byte) {
                    // Goes below zero at the first hidden character and stays there. Continuation
                    // bytes leave it unchanged, so a character is shown whole or not at all.
                    left -= StartsCharacter(byte);
                    if (left >= 0) {
                        shown += byte;
                    } else if (hidden && StartsCharacter(byte)) {
                        shown += hidden();
                    }
                });
    return shown;
}

/// What is only for show leaves the game's own random numbers alone.
engine::RandomStream ShowRandom() {
    return engine::RandomStream(engine::Time::Frame());
}

}  // namespace

Tween Fade(engine::Component& owner, float& field, float to, float seconds) {
    return FromCurrent(
        owner, seconds, [&field] { return field; },
        [&owner, &field, to](float from, float progress) {
            field = glm::mix(from, to, progress);
            // The field is written directly, so the component has to be told, for instance to drop
            // values worked out from it.
            owner.OnFieldsChanged();
        });
}

Tween Move(Object& object, Vec3 to, float seconds) {
    return FromCurrent(
        object, seconds, [&object] { return object.LocalPosition(); },
        [&object, to](Vec3 from, float progress) { object.SetLocalPosition(glm::mix(from, to, progress)); });
}

Tween MoveX(Object& object, float to, float seconds) {
    return MoveAlong(object, 0, to, seconds);
}

Tween MoveY(Object& object, float to, float seconds) {
    return MoveAlong(object, 1, to, seconds);
}

Tween MoveZ(Object& object, float to, float seconds) {
    return MoveAlong(object, 2, to, seconds);
}

Tween Rotate(Object& object, Vec3 degrees, float seconds, RotateMode mode) {
    return FromCurrent(
        object, seconds, [&object] { return object.LocalRotation(); },
        [=, &object](Quat from, float progress) {
            object.SetLocalRotation(Turned(object, from, degrees, mode, progress));
        });
}

Tween Scale(Object& object, Vec3 to, float seconds) {
    return FromCurrent(
        object, seconds, [&object] { return object.LocalScale(); },
        [&object, to](Vec3 from, float progress) { object.SetLocalScale(glm::mix(from, to, progress)); });
}

Tween Shake(TweenOwner owner, float seconds, ShakeStyle style, std::function<void(Vec2)> apply) {
    engine::RandomStream random = ShowRandom();
    // A single jolt would fall at time 1, where the offset is zero, and nothing would shake.
    const int jolts = std::max(2, static_cast<int>(static_cast<float>(style.Vibrato) * seconds));
    std::vector<Curve::Key> keys(1);
    float heading = random.Range(0.f, 360.f);
    for (int i = 1; i <= jolts; ++i) {
        const float time = static_cast<float>(i) / static_cast<float>(jolts);
        // With a Randomness of 90, each jolt points 90 to 270 degrees away from the last.
        heading += 180 + random.Range(-style.Randomness, style.Randomness);
        const Vec3 offset = engine::AngleAxis(heading, engine::AxisForward) * engine::AxisRight;
        // With 5 jolts the offsets shrink to 0.8, 0.6, 0.4, 0.2 and 0 of Strength.
        keys.push_back({time, engine::Vec4(offset * style.Strength * (1 - time), 0)});
    }
    const Curve path(std::move(keys), Curve::Ends::Moving);
    // The keys already carry the timing, which the default OutQuad would bend.
    return Progress(owner, seconds, [=](float progress) { apply(Vec2(path.Sample(progress))); }).Eased(Ease::Linear);
}

Tween CountUp(TweenOwner owner, long long from, long long to, float seconds, std::function<void(long long)> apply) {
    return Progress(owner, seconds, [=](float progress) {
        // std::lerp gives exactly its end value at progress 1, and double holds whole numbers
        // exactly up to 2^53, where float stops at 2^24.
        apply(static_cast<long long>(std::lerp(static_cast<double>(from), static_cast<double>(to), double{progress})));
    });
}

Tween TypeText(TweenOwner owner, std::string text, float seconds, std::function<void(const std::string&)> apply) {
    return Progress(owner, seconds, [=](float progress) { apply(Revealed(text, progress, nullptr)); });
}

Tween RollDigits(TweenOwner owner, std::string text, float seconds, std::function<void(const std::string&)> apply) {
    return Progress(owner, seconds, [=, random = ShowRandom()](float progress) mutable {
        apply(Revealed(text, progress, [&] { return std::to_string(random.Range(0, 10)); }));
    });
}

}  // namespace anim
