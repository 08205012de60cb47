#include "engine/anim/spline.h"

#include "support/world_test.h"

namespace {

using engine::Vec3;
using SplineTest = WorldTest;

TEST_F(SplineTest, EqualDistancesAreEqualStepsAndItEndsExactlyOnItsLastPoint) {
    const auto spline =
        Make("{position: [5, 0, 0], Spline: {Points: [[0, 0, 0], [0, 2, 1], [0.3, 0.1, 7.7]]}}")->Get<anim::Spline>();
    constexpr float Step = 0.2f;
    for (float distance = Step; distance < spline->Length(); distance += Step) {
        EXPECT_NEAR(glm::distance(spline->PointAt(distance - Step), spline->PointAt(distance)), Step, 0.01f);
    }
    EXPECT_EQ(spline->PointAt(spline->Length() + 3), Vec3(5.3f, 0.1f, 7.7f));
}

TEST_F(SplineTest, AFollowerObeysItsEndRule) {
    for (const auto& [rule, place] : {std::pair("Stop", 4), {"Loop", 1}, {"Reverse", 3}}) {
        const auto rider = Make(std::string("{Spline: {Points: [[0, 0, 0], [4, 0, 0]]}, children: [{name: Rider, "
                                            "SplineFollower: {Path: parent, Speed: 5, AtEnd: ") +
                                rule + "}}]}")
                               ->Find("Rider");
        World.StepFor(1, 1 / 16.f);
        EXPECT_NEAR(rider->Position().x, place, 0.001f) << rule;
        EXPECT_NEAR(rider->Forward().x, 1, 0.001f);
    }
}

}  // namespace
