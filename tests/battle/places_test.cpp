// Routes are written against one floor plan, so every place has to keep to it.

#include "engine/nav/surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "support/world_test.h"

namespace {

using engine::Vec3;

class FloorPlan : public WorldTest, public testing::WithParamInterface<const char*> {
protected:
    // The suite's parameter completes the asset name: Street loads places/Street_Dusk.
    FloorPlan() { engine::Instantiate(fmt::format("places/{}_Dusk", GetParam())); }

    /// At the height of a knee and of a head.
    static void ExpectClear(Vec3 from, Vec3 to) {
        for (const float height : {0.5f, 1.7f}) {
            // The direction is not normalized, so the length of the ray is passed separately.
            const auto hit = physics::Raycast(from + engine::AxisUp * height, to - from, glm::distance(from, to));
            // The message is built on failure alone, which is when hit holds a point to read.
            EXPECT_FALSE(hit) << fmt::format("blocked at ({}, {}, {})", hit->Point.x, hit->Point.y, hit->Point.z);
        }
    }

    static float GroundBelow(Vec3 point) { return physics::Raycast(point, -engine::AxisUp).value().Point.y; }
};

TEST_P(FloorPlan, WaysAreClearLedgesAreLevelAndEveryShotHitsScenery) {
    // Parallel lanes 0.4 apart cover the main road and the crossing centred on z = 36.
    for (float aside = -3.2f; aside <= 3.2f; aside += 0.4f) {
        ExpectClear({aside, 0, -5}, {aside, 0, 71});
        ExpectClear({-29, 0, 36 + aside}, {29, 0, 36 + aside});
    }
    for (const float alley : {12.f, 24.f, 48.f, 60.f}) {
        for (const float aside : {-1.f, 0.f, 1.f}) ExpectClear({-12.8f, 0, alley + aside}, {12.8f, 0, alley + aside});
    }
    // Both sides are mirrored. From 8.4 to 11.6 out, the ledge must lie at height 4; at 7.4 and
    // nearer, the ray must fall past it to the ground.
    for (const float side : {-1.f, 1.f}) {
        for (const float z : {17.f, 18.f, 19.f, 53.f, 54.f, 55.f}) {
            for (const float x : {8.4f, 10.f, 11.6f})
                EXPECT_NEAR(GroundBelow({side * x, 5.9f, z}), 4, 0.1f) << side * x << ", " << z;
            for (const float x : {6.f, 7.4f})
                EXPECT_LT(GroundBelow({side * x, 5.9f, z}), 0.2f) << side * x << ", " << z;
        }
    }
    // Twelve directions at three pitches give 36 rays from eye height at the centre. A miss would
    // mean a shot that hits nothing.
    for (float yaw = 0; yaw < 360; yaw += 30) {
        for (const float pitch : {-45.f, -10.f, 20.f}) {
            const auto hit = physics::Raycast({0, 1.6f, 36}, engine::FromEuler(pitch, yaw, 0) * engine::AxisForward);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->Collider->Owner().Tag(), "Map_OJ");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, FloorPlan,
                         testing::Values("Street", "Station", "Hospital", "Docks", "Highway", "Factory"));

using DefensePosition = WorldTest;

TEST_F(DefensePosition, NoZombieCanWalkRoundTheBarricade) {
    const auto surface = engine::Instantiate("places/Defense")->Get<nav::NavSurface>();
    // Rays run across the whole width 0.25 apart, so a gap wider than that is met by at least one.
    // Each must strike something within 1.5.
    for (float x = -surface->Size.x / 2; x <= surface->Size.x / 2; x += 0.25f) {
        EXPECT_TRUE(physics::Raycast({x, 0.6f, 2}, -engine::AxisForward, 1.5f)) << x;
    }
}

}  // namespace
