/*
 * Builds a small figure from YAML with an Animator, ClipPlayer or Timeline on its root, steps the
 * world in frames of 1/16 s and reads back what the clips did to its parts. Positions along x
 * serve as the gauge: each clip moves A or B by its own amount, so one number tells which clip is
 * at work and how far a blend has come. Events and animated fields arrive at a ClipListener beside
 * the player. The last two tests build figures of their own to see faulty clips refused.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/timeline.h"
#include "engine/core/log.h"
#include "support/world_test.h"

namespace {

using engine::Vec3;
using testing::ElementsAre;

// Clips reach this component by name, so what they set or call has to be listed in FIELDS or
// METHODS; Heard is read by the tests alone.
struct ClipListener : engine::Component {
    void Hear(const std::string& word) { Heard += word; }
    // Destroys the object that also carries the player, while that player is still sending the
    // event.
    void Vanish() { engine::Destroy(Owner()); }

    std::string Heard;
    // Differs from the 0 and 2 that a clip writes, so an untouched field can be told from an
    // animated one.
    float Level = 5;
    FIELDS(Level)
    METHODS(Hear, Vanish)
};
REGISTER_COMPONENT(ClipListener)

class PlaybackTest : public WorldTest {
protected:
    /// Frames of 1/16 s add up exactly.
    void Pass(float seconds) { World.StepFor(seconds, 1 / 16.f); }

    template <class Player>
    Player& MakePlayer(const std::string& component) {
        // The component's text becomes the first entry of the root's map. The leg is two bones of
        // length 1, with the hip at height 2 and the foot at 0.
        Root = Make("{" + component + R"(, ClipListener: {}, children: [{name: A, children: [{name: B}]},
            {name: Eye}, {name: Leg_L, position: [0, 2, 0], children: [{name: Knee, position: [0, -1, 0],
             children: [{name: Foot_L, position: [0, -1, 0]}]}]}]})");
        return *Root->Get<Player>();
    }
    // Clips switch B off, and an ordinary search might then miss it. The result is dereferenced
    // unchecked, so the name must exist.
    engine::Object& Part(const char* name) const { return *Root->Find(name, engine::Search::IncludeInactive); }
    float X(const char* name) const { return Part(name).LocalPosition().x; }
    ClipListener& Listener() const { return *Root->Get<ClipListener>(); }

    anim::Animator& MakeAnimator() {
        // Swing runs evenly from rest to 8 in 1 s, so A is at 4 half way; Idle holds it at 1 and
        // Far at 5. The Upper layer owns B and what hangs from it.
        return MakePlayer<anim::Animator>(R"(Animator: {Clips: {start: Idle, speed: Pace, triggers: {go: Swing},
            layers: {Lower: self, Upper: B},
            clips: {Idle: {length: 1, loop: true, pose: {A.move: 1 0 0, B.move: 1 0 0}},
                    Swing: {length: 1, next: Idle, blend: 0,
                            keys: {end: {A.move: 8 0 0, B.move: 8 0 0, B: 0 40 0, ease: Linear}}},
                    Far: {length: 1, loop: true, pose: {A.move: 5 0 0}},
                    Walk: {length: 4, loop: true, travel: 1}}}})");
    }

    engine::Handle<engine::Object> Root;
};

TEST_F(PlaybackTest, ATriggerEntersAStateThatLeadsOnByItself) {
    anim::Animator& animator = MakeAnimator();
    animator.SetTrigger("go");
    // Withdrawn before a frame has passed, the trigger must leave no trace.
    animator.ResetTrigger("go");
    Pass(0.25f);
    EXPECT_EQ(animator.State(), "Idle");
    animator.SetTrigger("go");
    Pass(0.5f);
    EXPECT_EQ(X("A"), 4);
    // 1.25 s into a clip of 1 s; with a blend of 0, Idle has taken over completely and A is at 1.
    Pass(0.75f);
    EXPECT_EQ(animator.State(), "Idle");
    EXPECT_EQ(X("A"), 1);
}

TEST_F(PlaybackTest, ACrossFadeBlendsAndAParameterOfZeroFreezesIt) {
    anim::Animator& animator = MakeAnimator();
    animator.CrossFade("Far", 1);
    Pass(0.5f);
    // Half way from Idle's 1 to Far's 5.
    EXPECT_EQ(X("A"), 3);
    animator.SetFloat("Pace", 0);
    Pass(2);
    EXPECT_EQ(X("A"), 3);
    animator.SetFloat("Pace", 1);
    // Asking again for the clip already being faded in does not start the blend over: the 0.5 s
    // left of it brings A to 5, where a new blend from 3 would only be part of the way.
    animator.CrossFade("Far", 1);
    Pass(0.5f);
    EXPECT_EQ(X("A"), 5);
    EXPECT_EQ(X("B"), 0) << "what a clip leaves out is at rest";
}

TEST_F(PlaybackTest, AnUpperLayerMovesOnlyItsOwnBones) {
    anim::Animator& animator = MakeAnimator();
    animator.Play("Swing", animator.LayerIndex("Upper"));
    Pass(0.5f);
    EXPECT_EQ(X("A"), 1);
    // Half of Swing's 8. Swing moves A too, but on this layer that has no effect, and Idle keeps A
    // at 1.
    EXPECT_EQ(X("B"), 4);
}

TEST_F(PlaybackTest, ADisabledAnimatorLetsGoAndStartsAfreshWhenEnabled) {
    anim::Animator& animator = MakeAnimator();
    animator.Play("Far");
    animator.SetEnabled(false);
    Part("A").SetLocalPosition({9, 0, 0});
    Pass(0.5f);
    EXPECT_EQ(X("A"), 9);
    animator.SetEnabled(true);
    // No frame passes between enabling and these checks: the start state and its pose are there at
    // once.
    EXPECT_EQ(animator.State(), "Idle");
    EXPECT_EQ(X("A"), 1);
}

TEST_F(PlaybackTest, AGaitKeepsPaceWithTheGround) {
    anim::Animator& animator = MakeAnimator();
    animator.Play("Walk");
    float before = 0;
    for (int frame = 0; frame < 20; ++frame) {
        before = animator.StateTime();
        // The root covers 2 units a second and Walk is made for 1, so the clip has to run at
        // double speed: 2/16 s of it in a frame of 1/16 s.
        Root->Translate({0, 0, 2 / 16.f});
        Pass(1 / 16.f);
    }
    // Only the last frame is measured, after the pace has had time to settle. At double speed 20
    // frames make 2.5 s, short of the clip's 4, so no lap ends in between.
    EXPECT_NEAR(animator.StateTime() - before, 2 / 16.f, 0.001f);
}

TEST_F(PlaybackTest, AClipPlaysForItsLengthOverItsSpeedAndHoldsItsLastPose) {
    auto& player = MakePlayer<anim::ClipPlayer>(R"(ClipPlayer: {Clips: {clips: {Fire: {length: 1,
        keys: {0: {self.ClipListener.Level: 0}, 0.5: {B.active: false}, end: {self.ClipListener.Level: 2}}}}}})");
    Pass(1);
    EXPECT_EQ(Listener().Level, 5);
    player.Play("Fire", 2);
    // At speed 2 this is 0.375 s into the clip, before the key at 0.5. The next steps reach 0.875,
    // still playing, and exactly 1, the end.
    Pass(3 / 16.f);
    EXPECT_TRUE(Part("B").IsActive());
    Pass(4 / 16.f);
    EXPECT_TRUE(player.IsPlaying("Fire"));
    Pass(1 / 16.f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(Part("B").IsActive());
    EXPECT_EQ(Listener().Level, 2);
}

TEST_F(PlaybackTest, EventsComeOnceALapAndMayDestroyThePlayer) {
    auto& player = MakePlayer<anim::ClipPlayer>(R"(ClipPlayer: {AutoPlay: Spin, Clips: {clips: {
        Spin: {length: 0.9, loop: true, events: {0: Hear(a), 0.88: Hear(c)}},
        Close: {length: 0.5, events: {end: Vanish}}}}})");
    player.AddEvent("Spin", 0.5f, "Hear", "b");
    // In 2 s the laps begin at 0, 0.9 and 1.8: a comes three times, b at 0.5 and 1.4, c at 0.88
    // and 1.78. The frame from 0.875 to 0.9375 holds both the c of one lap and the a of the next,
    // and neither may be lost.
    Pass(2);
    EXPECT_EQ(std::ranges::count(Listener().Heard, 'a'), 3);
    EXPECT_EQ(std::ranges::count(Listener().Heard, 'b'), 2);
    EXPECT_EQ(std::ranges::count(Listener().Heard, 'c'), 2);
    player.Play("Close");
    Pass(1);
    EXPECT_FALSE(Root);
}

TEST_F(PlaybackTest, AMirroredLimbReachesItsGoalAndStaysLevel) {
    // The figure has no Foot_R: mirroring turns the pose into one for Foot_L, with x negated. The
    // goal is about 1.52 from the hip, within the leg's 2, so the knee must bend, and it bends
    // forward.
    MakePlayer<anim::Animator>(R"(Animator: {Clips: {start: Step,
        clips: {Step: {length: 1, mirror: true, pose: {Foot_R.reach: .3 .6 .5}}}}})");
    EXPECT_LT(glm::distance(Part("Foot_L").Position(), Vec3(-0.3f, 0.6f, 0.5f)), 0.001f);
    EXPECT_NEAR(Part("Foot_L").Up().y, 1, 0.001f);
    EXPECT_GT(Part("Knee").Position().z, 0.5f);
}

TEST_F(PlaybackTest, ALimbThatItsClipLengthensReachesItsGoalAtItsNewLength) {
    MakePlayer<anim::Animator>(R"(Animator: {Clips: {start: Step,
        clips: {Step: {length: 1, pose: {Knee.move: 0 -.3 0, Foot_L.reach: .3 .6 .5}}}}})");
    EXPECT_LT(glm::distance(Part("Foot_L").Position(), Vec3(0.3f, 0.6f, 0.5f)), 0.001f);
    // The move adds to the knee's rest place, 1 below the hip, which makes the upper bone 1.3
    // long.
    EXPECT_NEAR(glm::distance(Part("Knee").Position(), Part("Leg_L").Position()), 1.3f, 0.001f);
}

TEST_F(PlaybackTest, ATimelineCutsItsCameraAndStopsOnce) {
    auto& timeline = MakePlayer<anim::Timeline>(R"(Timeline: {Camera: Eye, Stopped: Hear(stop),
        Cuts: [{Time: 0, Shot: A}, {Time: 1, Shot: Leg_L, Aim: A}],
        Clips: {clips: {Film: {length: 2, keys: {0: {A.position: 3 0 0}, 1.5: {B.active: true}}}}}})");
    Pass(0.5f);
    EXPECT_EQ(Part("Eye").Position(), Vec3(3, 0, 0));
    // B's first key comes at 1.5 and switches it on; until then it is off.
    EXPECT_FALSE(Part("B").IsActive());
    Pass(1);
    EXPECT_EQ(timeline.Time(), 1.5f);
    EXPECT_TRUE(Part("B").IsActive());
    // The second cut stands at Leg_L, (0, 2, 0), and looks at A, which the clip holds at (3, 0,
    // 0).
    EXPECT_LT(glm::distance(Part("Eye").Forward(), glm::normalize(Vec3(3, -2, 0))), 0.001f);
    Pass(2);
    // The film of 2 s has already ended by itself, so this call must not send Stopped again.
    timeline.Stop();
    EXPECT_EQ(Listener().Heard, "stop");
}

TEST_F(PlaybackTest, ABrokenClipIsReportedWithItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"{length: 1, pose: {Nose: 1 2 3}}", "no object 'Nose'"},
        {"{length: 1, pose: {self.Animator.Clips: 1}}", "no field"},
        {"{length: 1, pose: {self.colour: 1}}", "nothing that a clip can animate"},
        {"{length: 1, pose: sitting}", "no pose 'sitting'"},
        {"{length: 1, keys: {2: {self: 0}}}", "outside the clip"},
        {"{length: 1, next: Gone}", "no clip 'Gone'"},
        {"{length: 0}", "above 0"},
    };
    for (const auto& [clip, problem] : cases) {
        const engine::LogCapture log;
        EXPECT_FALSE(Make("{Animator: {Clips: {clips: {Bad: " + clip + "}}}}"));
        // Asserted, since the lines below read the first error.
        ASSERT_EQ(log.Errors.size(), 1) << clip;
        EXPECT_NE(log.Errors[0].find("test:1"), std::string::npos) << log.Errors[0];
        EXPECT_NE(log.Errors[0].find(problem), std::string::npos) << log.Errors[0];
    }
}

// A template file's clips are proven at its first build only; a broken one must fail at every build, and one that
// changes must be proven afresh.
TEST_F(PlaybackTest, ATemplateFileIsProvenAtItsFirstBuildAndAfterAnyChange) {
    // Both calls write the same path, so the broken clip replaces one that has just passed; a
    // verdict kept from the old text would let it through.
    const auto buildTwice = [](const std::string& clip) {
        const TestContent content;
        content.Write("templates/figure.yaml", "{Animator: {Clips: {clips: {Only: " + clip + "}}}, children: [{name: Arm}]}");
        std::vector<std::string> outcomes;
        for (int time = 0; time < 2; ++time) {
            const engine::LogCapture log;
            const engine::Handle<engine::Object> figure = engine::Instantiate("figure");
            outcomes.push_back(fmt::format("{}, {} errors", figure ? "built" : "refused", log.Errors.size()));
            engine::Destroy(figure);
        }
        return outcomes;
    };
    EXPECT_THAT(buildTwice("{length: 1, pose: {Arm: 1 2 3}}"), ElementsAre("built, 0 errors", "built, 0 errors"));
    EXPECT_THAT(buildTwice("{length: 1, pose: {Leg: 1 2 3}}"), ElementsAre("refused, 1 errors", "refused, 1 errors"));
}

}  // namespace
