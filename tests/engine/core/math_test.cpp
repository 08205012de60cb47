#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathTest, EulerAnglesApplyRollThenPitchThenYawAndPitchIsDownward) {
    EXPECT_LT(glm::distance(FromEuler(90, 0, 0) * AxisForward, -AxisUp), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler(0, 90, 0) * AxisForward, AxisRight), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler(90, 90, 90) * AxisRight, AxisRight), 1e-5f);
    EXPECT_LT(glm::distance(ToEuler(FromEuler(-20, 200, -45)), Vec3(340, 200, 315)), 1e-3f);
}

TEST(MathTest, LookingStraightUpOrDownSurvivesARoundTrip) {
    for (const Quat& rotation : {LookRotation(AxisUp), LookRotation(-AxisUp), FromEuler(90, 30, 10)}) {
        EXPECT_LT(AngleBetween(FromEuler(ToEuler(rotation)), rotation), 0.01f);
    }
}

}  // namespace
}  // namespace engine
