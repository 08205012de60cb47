#include "engine/anim/ease.h"

#include <cmath>
#include <numbers>

namespace anim {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;

float BounceIn(float t) {
    // Arcs, each half as long as the one before, of a ball that comes to rest.
    const float time = (1 - t) * 2.75f;
    const auto arc = [&](float middle, float halfLength) {
        return halfLength * halfLength - (time - middle) * (time - middle);
    };
    return std::max(std::max(arc(0, 1), arc(1.5f, 0.5f)), std::max(arc(2.25f, 0.25f), arc(2.625f, 0.125f)));
}

/// The In form of each family, in the order of Ease.
constexpr float (*Families[])(float) = {
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return t * t * ((BackOvershoot + 1) * t - BackOvershoot); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / 0.3f); },
    BounceIn,
};

enum Form { In, Out, InOut, FormCount };

}  // namespace

float Eased(Ease ease, float progress) {
    if (progress >= 1) return 1;
    if (progress <= 0 || ease == Ease::Step) return 0;
    if (ease == Ease::Linear) return progress;

    const int index = engine::ToInt(ease) - engine::ToInt(Ease::InSine);
    const auto in = Families[index / FormCount];
    switch (index % FormCount) {
        case In: return in(progress);
        case Out: return 1 - in(1 - progress);
        default: return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
    }
}

}  // namespace anim
