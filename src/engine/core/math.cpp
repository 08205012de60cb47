/*
 * Implements the colour, number, vector and rotation helpers. The vector and rotation functions
 * lean on Normalized, which turns a vector too short to have a direction into zero; its callers
 * test for that zero and fall back to no rotation or to another method. Angles come in and go out
 * in degrees and are radians only around the trigonometry. FromEuler and ToEuler are a pair that
 * must agree on axis order and signs, and Yaw shares YawOf with ToEuler so that both give the same
 * heading.
 */
#include "engine/core/math.h"

#include <fmt/format.h>

#include <charconv>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

constexpr float Tiny = 1e-6f;

/// What glm::angleAxis(radians, axis) gives, to the bit. Most turns made from angles have an axis that they do not
/// turn about, and the sine and cosine of half of nothing are known: that half itself, sign and all, and 1.
inline Quat TurnAbout(float radians, Vec3 axis) {
    const float half = radians * 0.5f;
    float sine = half, cosine = 1;
    if (half != 0) {
        sine = std::sin(half);
        cosine = std::cos(half);
    }
    return Quat(cosine, axis * sine);
}

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"white", "ffffff"},  {"black", "000000"},  {"red", "ff0000"},     {"green", "008000"},  {"blue", "0000ff"},
    {"yellow", "ffff00"}, {"cyan", "00ffff"},   {"magenta", "ff00ff"}, {"orange", "ffa500"}, {"purple", "800080"},
    {"lime", "00ff00"},   {"silver", "c0c0c0"}, {"grey", "808080"},    {"gray", "808080"},   {"clear", "00000000"},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (auto [name, digits] : NamedColors) {
        // A name becomes its digits and is then read like any other hex text. Names are compared
        // before the sign is dropped, so "#red" is no colour.
        if (text == name) text = digits;
    }
    if (text.starts_with('#')) text.remove_prefix(1);

    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing must reach the end, which rejects stray characters. Empty or overlong text passes
    // this test but matches no length below.
    if (std::from_chars(text.data(), end, bits, 16).ptr != end) return {};
    switch (text.size()) {
        // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88, and f becomes 255.
        case 3: return FromBytes((bits >> 8) * 17, (bits >> 4 & 15) * 17, (bits & 15) * 17);
        case 6: return FromBytes(bits >> 16, bits >> 8 & 255, bits & 255);
        case 8: return FromBytes(bits >> 24, bits >> 16 & 255, bits >> 8 & 255, bits & 255);
        default: return {};
    }
}

std::string Color::Hex() const {
    // Channels are held within 0..1 first, so each gives exactly two digits. Alpha is left out.
    auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(R), byte(G), byte(B));
}

Color Lerp(const Color& from, const Color& to, float t) {
    const Vec4 mixed = Lerp(from.Rgba(), to.Rgba(), t);
    return {mixed.x, mixed.y, mixed.z, mixed.w};
}

float InverseLerp(float from, float to, float value) {
    // Equal ends would divide by zero. The ends may also run downward: from 10 to 0, the value 2.5
    // gives 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxStep) {
    // The last step lands exactly on the target instead of passing it. From 5 towards 2 with a
    // step of 1 gives 4.
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

float WrapAngle(float degrees) {
    // Rounding down also lifts negative angles: -90 / 360 has the floor -1, which gives 270.
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    // A tiny negative angle plus 360 can round to 360 itself, which lies outside the range.
    return wrapped < 360 ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 this is 20. From 10 to 350 it is 340, which becomes -20 below.
    const float turn = WrapAngle(to - from);
    return turn > 180 ? turn - 360 : turn;
}

Vec3 BezierPoint(std::vector<Vec3> points, float t) {
    if (points.empty()) return {};
    // De Casteljau: blend neighbours until one point is left.
    for (; points.size() > 1; points.pop_back()) {
        // Each pass overwrites in place, since a point is read as a right neighbour before it is
        // replaced. The vector is the function's own copy.
        for (size_t i = 0; i + 1 < points.size(); ++i) points[i] = Lerp(points[i], points[i + 1], t);
    }
    return points[0];
}

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > Tiny ? v / length : Vec3();
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The second test keeps a negative maxStep from dividing by a zero distance.
    return distance <= maxStep || distance < Tiny ? to : from + (to - from) * (maxStep / distance);
}

float AngleBetween(Vec3 a, Vec3 b) {
    // Needs no unit vectors, as both lengths scale the two arguments alike. The result is in
    // 0..180, and a zero vector gives 0.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 turn = glm::radians(degrees);
    // The rightmost factor turns first. ToEuler takes the angles apart in this same order, so the
    // two must change together.
    return TurnAbout(turn.y, AxisUp) * TurnAbout(turn.x, AxisRight) * TurnAbout(turn.z, AxisForward);
}

namespace {

/// Below this the forward axis is taken to point straight up or down.
constexpr float LeastLevel = 1e-4f;

/// In radians, from the rotation's right and forward axes and the length of the forward axis's level part.
float YawOf(Vec3 right, Vec3 forward, float level) {
    // Looking straight up or down, yaw and roll are one turn, all of it given as yaw.
    return level > LeastLevel ? std::atan2(forward.x, forward.z) : std::atan2(-right.z, right.x);
}

}  // namespace

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 right = axes[0], up = axes[1], forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // Level is never negative, so pitch stays within a quarter turn of level and steeper input
    // returns in another form: (100, 0, 0) comes back as (80, 180, 180). Roll stays 0 when looking
    // straight up or down, because yaw already holds that turn.
    Vec3 turn(std::atan2(-forward.y, level), YawOf(right, forward, level), 0);
    if (level > LeastLevel) turn.z = std::atan2(right.y, up.y);
    turn = glm::degrees(turn);
    return {WrapAngle(turn.x), WrapAngle(turn.y), WrapAngle(turn.z)};
}

float Yaw(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 forward = axes[2];
    return WrapAngle(glm::degrees(YawOf(axes[0], forward, std::hypot(forward.x, forward.z))));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3() ? Quat() : glm::angleAxis(glm::radians(degrees), axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    const Vec3 right = Normalized(glm::cross(up, forward));
    // With forward along up, or a zero up, there is no right axis to build on, so the shortest
    // turn from +z is used.
    if (right == Vec3()) return FromToRotation(AxisForward, forward);
    // The up column is computed anew because the given up need not be at a right angle to forward.
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    return from == Vec3() || to == Vec3() ? Quat() : glm::rotation(from, to);
}

Quat Slerp(Quat from, Quat to, float t) {
    // Normalizing removes rounding drift, which would otherwise build up when results are fed back
    // in.
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    // With 90 degrees to go and at most 30 allowed, t is 1/3. Equal rotations return before the
    // division unless maxDegrees is negative.
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

float AngleBetween(Quat a, Quat b) {
    const Quat between = glm::conjugate(a) * b;
    // A quaternion and its negation are the same rotation. Dropping the sign of w picks the
    // shorter turn, so the result is in 0..180.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(between.x, between.y, between.z)), std::abs(between.w)));
}

}  // namespace engine
