/*
 * Plays one scene from start to end: a figure walks round an obstacle, is shot, falls and is
 * heard, while a list above it is scrolled and tapped. The test calls the fixture's helpers in a
 * fixed order, and each leaves the world in the state that the next one needs. Two pictures are
 * saved before the figure has come to rest.
 */
#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/audio/output.h"
#include "engine/audio/source.h"
#include "engine/nav/agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/particles.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/scene/scenes.h"
#include "engine/ui/queries.h"
#include "support/world_test.h"

namespace {

using namespace engine;

/// Plays the scene of tests/app/showcase, and leaves its pictures in pictures/ below the working folder.
class ShowcaseTest : public WorldTest {
protected:
    ShowcaseTest() {
        Scenes::Get().Load("Showcase");
        World.Step();
    }

    // Inactive objects are searched too, because Blood is looked up in order to activate it. The
    // name must exist, as the result is dereferenced unchecked.
    static Object& Named(std::string_view name) { return *Find(name, Search::IncludeInactive); }

    void WalkRoundTheObstacle() {
        const Vec3 goal(1.5f, 0, -0.5f);
        Figure().Get<anim::Animator>()->Play("WALK_1");
        Figure().Get<nav::NavAgent>()->SetDestination(goal);
        // Ends on arrival or after 600 frames, so a figure that gets stuck fails the distance
        // check below instead of hanging the test.
        for (int frame = 0; frame < 600 && glm::distance(Figure().Position(), goal) > 0.3f; ++frame) {
            World.Step();
            const Vec3 place = Figure().Position();
            // The obstacle's zone is centred on x 0, z 3: a place of (0.5, 0, 3.2) fails, while
            // (1.6, 0, 3) passes beside it.
            ASSERT_FALSE(std::abs(place.x) < 1.5f && std::abs(place.z - 3) < 0.5f) << "it walks through the obstacle";
        }
        // Slightly more than the 0.3 that ends the loop.
        EXPECT_LT(glm::distance(Figure().Position(), goal), 0.31f);
    }

    static void ShootItsHead() {
        const auto eye = Named("Eye").Get<render::Camera>();
        // Projecting a point of the head to the screen and back gives a ray from the camera
        // through it, as a tap there would.
        const Ray ray = eye->ScreenToRay(eye->WorldToScreen(Named("Head").ToWorld({0, 0.1f, 0})));
        const auto hit = physics::Raycast(ray.Origin, ray.Direction);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->Collider->Owner().Tag(), "Head_OJ");

        // Animator and agent stop first, so that they do not move the figure against the physics.
        // The bodies must stop being kinematic before the impulse, which would not move them
        // otherwise.
        Figure().Get<anim::Animator>()->SetEnabled(false);
        Figure().Get<nav::NavAgent>()->SetEnabled(false);
        for (const auto& body : Figure().GetAllInChildren<physics::RigidBody>()) body->SetKinematic(false);
        hit->Collider->Owner().Get<physics::RigidBody>()->AddImpulse(ray.Direction * 40.f);
        Named("Blood").SetActive(true);
        Figure().Get<audio::Source>()->PlayOneShot(audio::LoadClip("Sounds/SE/Zombie_Dead_1"));
    }

    void ScrollAndTap() {
        Input& input = Input::Get();
        EXPECT_FALSE(ui::ReachablePoint(Named("Row_12"))) << "the list clips it";
        // The pointer has to be over the list for the wheel to scroll it.
        input.Hover = ui::ScreenBounds(Named("List")).Centre();
        input.Next.Wheel = -7.5f;
        World.Step();
        // Row_10 must be in reach after the scroll; value() throws if it is not.
        input.Press(0, ui::ReachablePoint(Named("Row_10")).value());
        input.Release(0);
        World.StepFor(0.05f);
        EXPECT_TRUE(Named("Mark_10").IsActive());
    }

    void TakePicture(int width, int height) {
        // The step after the change of size lets the scene take it in before the frame is
        // captured.
        Device::Get().ScreenSize = {width, height};
        World.Step();
        EXPECT_TRUE(
            render::SavePng(render::CaptureFrame(width, height), fmt::format("pictures/showcase_{}.png", width)));
    }

    static Object& Figure() { return Named("Figure"); }

    // As a member it is built before the constructor's body runs, so the overlay is in place when
    // the scene is loaded.
    content::Overlay Content{content::SourceRoot() + "/../tests/app/showcase"};
};

TEST_F(ShowcaseTest, AFigureWalksIsShotFallsAndIsHeardUnderAPopupThatTakesATap) {
    // Opened before the shot, so that it is there when the sound starts.
    audio::Output ears(audio::Output::Kind::Loopback);
    WalkRoundTheObstacle();
    ShootItsHead();
    World.StepFor(0.1f);
    const audio::Output::Levels heard = ears.Record(0.3f);
    EXPECT_GT(heard.Right, 0.01f);
    EXPECT_GT(heard.Right, heard.Left * 1.1f) << "it stands to the right";
    EXPECT_GT(Named("Blood").Get<render::Particles>()->Count(), 0);

    ScrollAndTap();
    World.StepFor(0.2f);
    TakePicture(1280, 720);
    TakePicture(2400, 1080);
    // Time for the body to fall; a head still at standing height would fail the check.
    World.StepFor(3);
    EXPECT_LT(Named("Head").Position().y, 0.5f);
}

}  // namespace
