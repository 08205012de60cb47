/*
 * Walks a spline in equal distances, then reads beyond its end. The points are unevenly spaced, so
 * equal steps have to come from measured length.
 */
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
    // The end holds for larger distances; the object's position adds 5 to x.
    EXPECT_EQ(spline->PointAt(spline->Length() + 3), Vec3(5.3f, 0.1f, 7.7f));
}

}  // namespace
