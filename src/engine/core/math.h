#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Space is left-handed: x right, y up, z forward, in metres. Every angle here is in degrees.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< Default-constructed, it is no rotation.
using Mat4 = glm::mat4;

inline constexpr Vec3 AxisRight{1, 0, 0};
inline constexpr Vec3 AxisUp{0, 1, 0};
inline constexpr Vec3 AxisForward{0, 0, 1};

struct Ray {
    Vec3 Origin;
    Vec3 Direction = AxisForward;  ///< Of length 1.

    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

struct Sphere {
    Vec3 Center;
    float Radius = 0;
};

struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    /// Reads "#rgb", "#rrggbb", "#rrggbbaa" (the sign is optional) or a common colour name.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    Vec3 Rgb() const { return {R, G, B}; }
    Vec4 Rgba() const { return {R, G, B, A}; }
    std::string Hex() const;  ///< "#rrggbb"

    bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
};

// Numbers

inline float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

/// Every blend holds `t` within 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}
Color Lerp(const Color& from, const Color& to, float t);
float InverseLerp(float from, float to, float value);
float MoveTowards(float from, float to, float maxStep);
/// Rounds halves to the even neighbour.
int RoundToInt(float value);

// Angles

float WrapAngle(float degrees);          ///< Into [0, 360).
float DeltaAngle(float from, float to);  ///< The shortest turn, in (-180, 180].

// Vectors

Vec3 Normalized(Vec3 v);  ///< The zero vector stays zero.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
float AngleBetween(Vec3 a, Vec3 b);
bool IsFinite(Vec3 v);
/// The point at `t` (held within 0..1) of the Bezier curve that `points` control: it starts on the first and ends on
/// the last. No points give the origin.
Vec3 BezierPoint(std::vector<Vec3> points, float t);
inline Vec3 Flattened(Vec3 v) {
    return {v.x, 0, v.z};
}

// Rotations

/// Turns about z, then x, then y. Positive x pitches downward.
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z) {
    return FromEuler(Vec3(x, y, z));
}
Vec3 ToEuler(Quat rotation);  ///< Each angle in [0, 360).
float Yaw(Quat rotation);     ///< ToEuler(rotation).y, without the other two.
Quat AngleAxis(float degrees, Vec3 axis);
/// Points +z along `forward`; a zero `forward` gives no rotation.
Quat LookRotation(Vec3 forward, Vec3 up = AxisUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float AngleBetween(Quat a, Quat b);

}  // namespace engine
