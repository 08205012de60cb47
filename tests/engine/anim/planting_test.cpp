/*
 * Poses a body with one leg through an Animator and compares the claw's place in the world with
 * two others: where it first came down, and where the clip alone would put it. The tests change
 * the clip or move the root, let frames pass, then measure. The claw is no object of its own but
 * an offset from the leg, so the numbers in SetUp, Claw and ClawOfClip have to agree.
 */
#include "engine/anim/animator.h"
#include "support/world_test.h"

namespace {

using engine::Vec3;

/// A body on one rigid leg whose claw meets the ground at (0.8, 0, 0).
class PlantingTest : public WorldTest {
protected:
    void SetUp() override {
        Root = Make(R"({Animator: {Clips: {start: Splayed, feet: {Leg_R: 0.8 0 0},
            clips: {Splayed: {length: 1, loop: true, pose: {Leg_R: 0 -15 0}},
                    Straight: {length: 1, loop: true, pose: {Leg_R: 0}},
                    Raised: {length: 1, loop: true, pose: {Leg_R: 0 0 40}}}}},
            children: [{name: Leg_R, position: [0.3, 0.4, 0]}]})");
        Pass(0.25f);
    }

    void Pass(float seconds) { World.StepFor(seconds, 1 / 32.f); }
    anim::Animator& Body() const { return *Root->Get<anim::Animator>(); }

    /// In the world.
    Vec3 Claw() const {
        const engine::Object& leg = *Root->Find("Leg_R");
        return leg.Position() + leg.Rotation() * Vec3(0.5f, -0.4f, 0);
    }
    /// Where the clip alone would put it.
    Vec3 ClawOfClip(float yaw) const {
        // Follows the root as it is now; yaw is the leg's in the clip meant, -15 for Splayed and 0
        // for Straight.
        return Root->Position() + Root->Rotation() * (Vec3(0.3f, 0.4f, 0) + engine::FromEuler(0, yaw, 0) *
                                                                              Vec3(0.5f, -0.4f, 0));
    }

    engine::Handle<engine::Object> Root;
};

TEST_F(PlantingTest, AClawStaysWhereItCameDownWhileOneClipBlendsIntoAnother) {
    const Vec3 planted = Claw();
    Body().CrossFade("Straight", 0.5f);
    // 24 frames are 0.75 s, so the claw is watched for 8 frames beyond the blend of 0.5 s.
    for (int frame = 0; frame < 24; ++frame) {
        Pass(1 / 32.f);
        ASSERT_LT(glm::distance(Claw(), planted), 0.01f) << "frame " << frame;
    }
    // A yaw of 15 degrees moves a claw 0.5 out from the hip by 2 * 0.5 * sin(7.5°) = 0.13.
    EXPECT_GT(glm::distance(ClawOfClip(0), planted), 0.1f) << "without holding it the claw would have slid";
}

TEST_F(PlantingTest, AClawHoldsWhileTheBodyTurnsOnTheSpotAndStepsWhenPulledTooFar) {
    const Vec3 planted = Claw();
    Root->Rotate({0, 10, 0});
    Pass(1 / 32.f);
    // A rigid leg cannot stretch to its place as the hip swings round: it points at it, and comes short by a little.
    EXPECT_LT(glm::distance(Claw(), planted), 0.025f);
    EXPECT_GT(glm::distance(ClawOfClip(-15), planted), 0.1f);

    Root->Rotate({0, 30, 0});
    Pass(0.1f);
    EXPECT_GT(Claw().y, 0.02f) << "it steps, off the ground";
    Pass(0.2f);
    EXPECT_LT(glm::distance(Claw(), ClawOfClip(-15)), 0.01f) << "and lands where its clip has it";
}

TEST_F(PlantingTest, AClawGoesWithItsClipWhenLiftedOrWhenTheBodyJumps) {
    Body().CrossFade("Raised", 0.1f);
    Pass(0.5f);
    const engine::Object& leg = *Root->Find("Leg_R");
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(leg.LocalRotation(), engine::FromEuler(0, 0, 40))), 1, 1e-5f);

    Body().CrossFade("Splayed", 0.1f);
    Pass(0.5f);
    Root->SetPosition({6, 0, 0});
    // A step is still in the air after 0.1 s, so being in place after one frame means the claw was
    // let go, not stepped.
    Pass(1 / 32.f);
    EXPECT_LT(glm::distance(Claw(), ClawOfClip(-15)), 0.001f);
}

}  // namespace
