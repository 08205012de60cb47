/*
 * Interpolates values between keys, each component on its own. The constructor derives the slopes
 * once from neighbouring keys, and Sample blends with them or with the ease of the key it
 * approaches. Constant tells a caller when sampling can be skipped.
 */
#include "engine/anim/curve.h"

#include <bit>
#include <cmath>

namespace anim {

using engine::Vec4;

namespace {

Vec4 Gradient(const Curve::Key& from, const Curve::Key& to) {
    // The times must differ, so keys have to rise strictly.
    return (to.Value - from.Value) / (to.Time - from.Time);
}

/// The harmonic mean, which is flat at a turning point and never steep enough to overshoot.
Vec4 SlopeBetween(Vec4 before, Vec4 after) {
    Vec4 slope;
    for (int i = 0; i < Vec4::length(); ++i) {
        // Slopes 1 and 3 give 6 / 4 = 1.5. Opposite signs, or a flat side, fail the test.
        if (before[i] * after[i] > 0) slope[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
    }
    return slope;
}

}  // namespace

Curve::Curve() : Curve({{0, Vec4(0)}, {1, Vec4(1)}}, Ends::Moving) {}

Curve::Curve(std::vector<Key> keys, Ends ends) : Keys(std::move(keys)) {
    const size_t last = Keys.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        Keys[i].Slope = SlopeBetween(Gradient(Keys[i - 1], Keys[i]), Gradient(Keys[i], Keys[i + 1]));
    }
    // A single key has no neighbour to take a slope from.
    if (ends == Ends::Moving && last > 0) {
        Keys[0].Slope = Gradient(Keys[0], Keys[1]);
        Keys[last].Slope = Gradient(Keys[last - 1], Keys[last]);
    }
}

Vec4 Curve::Sample(float time) const {
    // Finds the first key later than `time`, so a time exactly on a key starts from that key.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin()) return next->Value;
    const Key& from = next[-1];
    if (next == Keys.end()) return from.Value;

    const float span = next->Time - from.Time;
    const float t = (time - from.Time) / span;
    const Vec4 change = next->Value - from.Value;
    if (next->Arrival) return from.Value + change * Eased(*next->Arrival, t);
    // Slopes are per second and t runs from 0 to 1, hence the factor span. On the default curve at
    // 0.25 this is 0.15625 + 0.09375 = 0.25, a straight line.
    return from.Value + change * (t * t * (3 - 2 * t)) +
           (from.Slope * (1 - t) - next->Slope * t) * (t * (1 - t) * span);
}

std::optional<Vec4> Curve::Constant() const {
    const Vec4 value = Keys.front().Value;
    for (int i = 0; i < Vec4::length(); ++i) {
        // Between keys Sample adds a change of +0, which keeps every finite number but -0.
        if (!std::isfinite(value[i]) || (value[i] == 0 && std::signbit(value[i]))) return std::nullopt;
        for (const Key& key : Keys) {
            // Equal values are not enough: a slope would still bend the curve between them.
            if (std::bit_cast<uint32_t>(key.Value[i]) != std::bit_cast<uint32_t>(value[i]) || key.Slope[i] != 0) {
                return std::nullopt;
            }
        }
    }
    return value;
}

void Curve::Read(const engine::Node& node, const engine::ReadContext&) {
    std::vector<Key> keys;
    for (const engine::Node& item : node.Items()) {
        const auto point = item.As<engine::Vec2>();
        if (!keys.empty() && point.x <= keys.back().Time) item.Fail("the times of a curve must rise");
        // Each point's value fills all four components, so At can read x.
        keys.push_back({point.x, Vec4(point.y)});
    }
    if (keys.empty()) node.Fail("a curve needs a point");
    *this = Curve(std::move(keys), Ends::Moving);
}

}  // namespace anim
