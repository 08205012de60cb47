/*
 * Builds two small scenes from YAML text, steps the world and checks what the sample scripts do to
 * the objects in them. The first places a target relative to another object; the second is steered
 * by simulated fingers.
 */
#include "engine/scene/input.h"
#include "support/world_test.h"

namespace {

using engine::Vec2;
using engine::Vec3;

using Samples = WorldTest;

TEST_F(Samples, TheMeasuringAidKeepsItsTargetAheadOfTheCentre) {
    // Distance 0 puts the target on the centre itself. The quarter turn makes the centre's own
    // forward differ from the unturned one, so an offset that ignored the rotation would fail at
    // 2.5.
    for (const float distance : {0.f, 2.5f}) {
        const auto root = Make(R"(
children:
  - name: Centre
    position: [1, 2, 3]
    rotation: [0, 90, 0]
  - name: Target
DISTANCE_TEST_Script: {Distance_Test_Value: )" + std::to_string(distance) +
                               ", Center_OJ: Centre, Target_OJ: Target}");
        World.StepFor(0.05f);
        const Vec3 centre = root->Find("Centre")->Position();
        const Vec3 expected = centre + root->Find("Centre")->Forward() * distance;
        EXPECT_NEAR(glm::distance(root->Find("Target")->Position(), expected), 0, 1e-4f);
        engine::Destroy(*root);
    }
}

TEST_F(Samples, TheWalkerLooksWithTheRightHalfWithinItsPitchLimitsAndWalksWithTheLeft) {
    const auto root = Make(R"(
children:
  - name: Body
    CapsuleMover: {}
    children:
      - name: Eye
Sample_Char_Move_Script: {Character_Controller: Body, Camera_Transform: Eye})");
    const auto walker = root->Find("Body");
    const auto eye = root->Find("Body/Eye");
    World.StepFor(0.1f);

    engine::Input& input = engine::Input::Get();
    const auto drag = [&](int finger, Vec2 from, Vec2 step, int frames) {
        input.Press(finger, from);
        World.Step();
        for (int frame = 1; frame <= frames; ++frame) {
            input.Move(finger, from + step * static_cast<float>(frame));
            World.Step();
        }
        input.Release(finger);
        World.StepFor(0.5f);
    };
    // Sixty frames of 60 units push the view far past either limit, so the pitch must stop within
    // half a degree of -80 to 50 and still have moved by more than 40.
    for (const float way : {1.f, -1.f}) {
        drag(1, {1000, 360}, {0, 60 * way}, 60);
        const float pitch = engine::DeltaAngle(0, eye->Euler().x);
        EXPECT_GE(pitch, -80.5f);
        EXPECT_LE(pitch, 50.5f);
        EXPECT_GT(std::abs(pitch), 40);
    }

    const Vec3 before = walker->Position();
    drag(2, {200, 360}, {2, 0}, 30);  // A finger on the left half is a stick.
    EXPECT_GT(glm::distance(Vec2(walker->Position().x, walker->Position().z), Vec2(before.x, before.z)), 0.01f);
}

}  // namespace
