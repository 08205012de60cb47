/*
 * Checks the rigs themselves, without a battle: whether feet stay put while a figure walks, and
 * whether heads and ragdolls behave. The first test moves a figure at the speed belonging to its
 * clip and counts the frames in which a foot stands still in the world. The second shoots a ray at
 * each face, then lets the bodies of all but the bosses fall freely and looks at where the bones
 * end up.
 */
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigid_body.h"
#include "support/world_test.h"

namespace {

using engine::Vec3;
using RigsTest = WorldTest;

constexpr float Frame = 1 / 120.f;

TEST_F(RigsTest, AFootThatIsDownStaysWhereItIs) {
    const struct {
        const char *Rig, *Clips, *Foot;
    } cases[] = {{"Walker", "humanoid", "Foot_R"}, {"Walker", "humanoid", "Foot_L"},  {"Crawler", "crawler", "Hand_L"},
                 {"Animal", "dog", "Hand_R"},      {"Animal", "dog", "Foot_L"},       {"Boss1", "boss_1", "Foot_R"},
                 {"Boss2", "boss_2", "Foot_L"},    {"Npc_1001", "civilian", "Foot_R"}};
    for (const auto& [rig, clips, footName] : cases) {
        const auto figure = engine::Instantiate(std::string("rigs/") + rig);
        const auto foot = figure->Find(footName);
        for (const anim::Clip& gait : anim::ClipSet::Load(std::string("rigs/") + clips)->Clips) {
            // Clips that do not travel have no planted foot. The comparison leaves CRAWL_MOVE to
            // the Crawler alone and keeps the Crawler to that clip.
            if (gait.Travel <= 0 || (gait.Name == "CRAWL_MOVE") != (rig == std::string("Crawler"))) continue;
            figure->Get<anim::Animator>()->Play(gait.Name);
            // Travel is in the rig's own units, so the figure's scale is applied to get a speed in
            // the world.
            const float speed = 1.2f * gait.Travel * figure->Scale().z;
            const int frames = static_cast<int>(3 * gait.Length / Frame);
            int planted = 0;
            for (int frame = 0; frame < frames; ++frame) {
                const Vec3 before = foot->Position();
                figure->Translate({0, 0, speed * Frame});
                World.Step(Frame);
                // The figure advances while the clip carries the foot back. The foot counts as
                // planted when less than a twentieth of the figure's advance is left over.
                planted += glm::distance(before, foot->Position()) < 0.05f * speed * Frame;
            }
            // A run has each foot flat on the ground for about a sixth of the time.
            EXPECT_GT(planted, frames / 8) << rig << " " << gait.Name << " " << footName;
        }
        engine::Destroy(figure);
    }
}

TEST_F(RigsTest, AShotAtTheFaceHitsTheHeadAndTheRagdollHoldsTogether) {
    // The box is 1 thick and centred at -0.5, so its top is at height 0.
    Make("{BoxCollider: {Size: [60, 1, 60], Center: [0, -0.5, 0], Static: true}}");
    for (const std::string rig : {"Walker", "Runner", "Thrower", "Bomber", "Suicider", "Jumper", "Faller", "FallerRun",
                                  "FallerThrower", "Crawler", "Animal", "Bat", "Boss1", "Boss2", "Boss3"}) {
        const auto figure = engine::Instantiate("rigs/" + rig);
        World.StepFor(0.1f);
        const Vec3 face = figure->Find("Head")->ToWorld({0, 0.07f, 0.05f});
        // Starts 10 in front of the face and looks back at it, so it meets whatever covers the
        // face first.
        const auto hit = physics::Raycast(face + Vec3(0, 0, 10), -engine::AxisForward, 20);
        ASSERT_TRUE(hit) << rig;
        EXPECT_EQ(hit->Collider->Owner().Tag(), "Head_OJ") << rig;

        if (!rig.starts_with("Boss")) {
            // The animator must stop first, or it would go on posing the bones. The bodies are
            // released before the push because a kinematic body does not respond to an impulse.
            figure->Get<anim::Animator>()->SetEnabled(false);
            const auto bodies = figure->GetAllInChildren<physics::RigidBody>();
            for (const auto& body : bodies) body->SetKinematic(false);
            figure->Find("Head")->Get<physics::RigidBody>()->AddImpulse({0, 0, -200});
            World.StepFor(3);
            for (const auto& body : bodies) {
                const engine::Object& bone = body->Owner();
                EXPECT_NEAR(bone.Position().y, 0.3f, 0.4f) << rig << " " << bone.Name();
                // A bone's local position is its distance from its parent, so a joint that tore
                // would show here. The hips are left out because they travel with the whole body.
                if (bone.Name() != "Hips") {
                    EXPECT_LT(glm::length(bone.LocalPosition()), 0.5f) << rig << " " << bone.Name();
                }
            }
        }
        engine::Destroy(figure);
        World.Step();
    }
}

}  // namespace
