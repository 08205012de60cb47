/*
 * Holds the rotation helpers to their order of turns, their signs and their range of angles, and
 * Bezier curves to their end points and to lists of few points or none.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

namespace engine {
namespace {

TEST(MathTest, EulerAnglesApplyRollThenPitchThenYawAndPitchIsDownward) {
    EXPECT_LT(glm::distance(FromEuler(90, 0, 0) * AxisForward, -AxisUp), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler(0, 90, 0) * AxisForward, AxisRight), 1e-5f);
    // The roll takes right to up, the pitch takes that to forward and the yaw takes it back to
    // right; any other order ends elsewhere.
    EXPECT_LT(glm::distance(FromEuler(90, 90, 90) * AxisRight, AxisRight), 1e-5f);
    // ToEuler answers here with angles from 0 up to 360: -20 becomes 340 and -45 becomes 315.
    EXPECT_LT(glm::distance(ToEuler(FromEuler(-20, 200, -45)), Vec3(340, 200, 315)), 1e-3f);
}

TEST(MathTest, EulerAnglesWithAxesLeftAloneTurnToTheBitAsThreeFullTurnsDo) {
    // Plain comparison takes 0 and -0 for equal; the bits tell them apart.
    const auto bits = [](Quat q) {
        return std::array{std::bit_cast<uint32_t>(q.w), std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y),
                          std::bit_cast<uint32_t>(q.z)};
    };
    for (const Vec3& degrees : {Vec3(0, 0, 0), Vec3(-0.f, 0, 0), Vec3(0, -0.f, -0.f), Vec3(-0.f, -0.f, -0.f),
                               Vec3(12, 0, 0), Vec3(-0.f, 33, 0), Vec3(0, -7, -0.f), Vec3(-42, 6, -0.f),
                               Vec3(-0.f, 1e-30f, -1e-30f), Vec3(20, -6, 9), Vec3(-0.f, 180, 0), Vec3(0, 0, 360)}) {
        const Vec3 turn = glm::radians(degrees);
        const Quat full =
            glm::angleAxis(turn.y, AxisUp) * glm::angleAxis(turn.x, AxisRight) * glm::angleAxis(turn.z, AxisForward);
        EXPECT_EQ(bits(FromEuler(degrees)), bits(full)) << degrees.x << " " << degrees.y << " " << degrees.z;
    }
}

TEST(MathTest, LookingStraightUpOrDownSurvivesARoundTrip) {
    // With forward along the up axis, yaw and roll turn about one line and many angles give the
    // same rotation, so rotations are compared, not angles.
    for (const Quat& rotation : {LookRotation(AxisUp), LookRotation(-AxisUp), FromEuler(90, 30, 10)}) {
        EXPECT_LT(AngleBetween(FromEuler(ToEuler(rotation)), rotation), 0.01f);
    }
}

TEST(MathTest, ABezierCurveRunsFromItsFirstPointToItsLastThroughTheBlendOfItsControls) {
    const std::vector<Vec3> cubic{{0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}};
    EXPECT_EQ(BezierPoint(cubic, 0), cubic.front());
    // A position past 1 stops at the last point.
    EXPECT_EQ(BezierPoint(cubic, 1.5f), cubic.back());
    // Weights of 1, 3, 3 and 1 eighths give (4, 6, 0) halfway.
    EXPECT_LT(glm::distance(BezierPoint(cubic, 0.5f), (cubic[0] + 3.f * cubic[1] + 3.f * cubic[2] + cubic[3]) / 8.f),
              1e-5f);
    EXPECT_LT(glm::distance(BezierPoint({{0, 0, 0}, {4, 2, 0}}, 0.25f), Vec3(1, 0.5f, 0)), 1e-5f);
    EXPECT_EQ(BezierPoint({{3, 4, 5}}, 0.5f), Vec3(3, 4, 5));
    EXPECT_EQ(BezierPoint({}, 0.5f), Vec3());
}

}  // namespace
}  // namespace engine
