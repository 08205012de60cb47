/*
 * Runs tweens on a single object in exact frames of 1/16 s and checks its position, the values
 * handed to callbacks and how often completion is reported. Most tweens are linear, so the
 * expected value at any moment can be worked out by hand. A tween starts by being made and runs as
 * the world steps, whether or not its handle is kept.
 */
#include "engine/anim/tween.h"

#include "support/world_test.h"

namespace {

using anim::Ease;
using anim::LoopType;
using engine::Vec3;

class TweenTest : public WorldTest {
protected:
    /// Frames of 1/16 s add up exactly.
    void Pass(float seconds) { World.StepFor(seconds, 1 / 16.f); }
    float X() const { return Thing->LocalPosition().x; }

    engine::Handle<engine::Object> Thing = engine::NewObject("Thing");
    int Completions = 0;
    std::function<void()> Count = [this] { ++Completions; };
};

TEST(Ease, FollowsItsFormulaAndMeetsBothEnds) {
    // By formula: 0.5^4 = 0.0625, 1 - 0.5^2 = 0.75, 4 * 0.25^3 = 0.0625 and 1 - 2^(-10 * 0.1) =
    // 0.5. OutBack overshoots its end on the way.
    EXPECT_FLOAT_EQ(anim::Eased(Ease::InQuart, 0.5f), 0.0625f);
    EXPECT_FLOAT_EQ(anim::Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(anim::Eased(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(anim::Eased(Ease::OutExpo, 0.1f), 0.5f);
    EXPECT_GT(anim::Eased(Ease::OutBack, 0.7f), 1);
    for (const Ease ease : engine::EnumValues<Ease>()) {
        // Step jumps instead of approaching its ends. The others are tried just inside 0 and 1,
        // where a formula that misses its end would show.
        if (ease == Ease::Step) continue;
        EXPECT_NEAR(anim::Eased(ease, 0.0005f), 0, 0.01f) << engine::EnumName(ease);
        EXPECT_NEAR(anim::Eased(ease, 0.9995f), 1, 0.01f) << engine::EnumName(ease);
    }
}

TEST_F(TweenTest, TakesItsStartAfterTheDelayAndCompletesOnce) {
    const anim::Tween tween = anim::MoveX(*Thing, 10, 1).Delay(0.5f).Eased(Ease::Linear).OnComplete(Count);
    Pass(0.25f);
    // Moved during the delay, so the tween has to start from 2: half way to 10 is 6. It leaves y
    // alone.
    Thing->SetLocalPosition({2, 7, 0});
    Pass(0.75f);
    EXPECT_EQ(Thing->LocalPosition(), Vec3(6, 7, 0));
    Pass(2);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Completions, 1);
    EXPECT_FALSE(tween.IsRunning());
}

TEST_F(TweenTest, Loops) {
    const struct {
        LoopType Type;
        float InSecondLap, AtEnd;
    } cases[] = {{LoopType::Restart, 1, 4}, {LoopType::Yoyo, 3, 0}, {LoopType::Incremental, 5, 8}};
    for (const auto& loop : cases) {
        Thing->SetLocalPosition({});
        anim::MoveX(*Thing, 4, 1).Eased(Ease::Linear).Loops(2, loop.Type);
        // A quarter into the second lap: Restart has gone from 0 to 1 again, Yoyo back from 4 to
        // 3, Incremental on from 4 to 5.
        Pass(1.25f);
        EXPECT_EQ(X(), loop.InSecondLap);
        Pass(1);
        EXPECT_EQ(X(), loop.AtEnd);
    }
    const anim::Tween endless = anim::MoveX(*Thing, 0, 1).Loops(anim::Tween::Endless);
    Pass(5);
    // An endless tween has no end to jump to, so this leaves it running.
    endless.Complete();
    EXPECT_TRUE(endless.IsRunning());
}

TEST_F(TweenTest, KillSkipsTheCompletionAndCompleteRunsIt) {
    anim::MoveX(*Thing, 4, 1).OnComplete(Count).Kill();
    Pass(2);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Completions, 0);
    anim::MoveX(*Thing, 4, 1).OnComplete(Count).Complete();
    // Complete sets the final value at once, without a frame; the wait that follows shows that the
    // callback does not come again.
    EXPECT_EQ(X(), 4);
    Pass(2);
    EXPECT_EQ(Completions, 1);
}

TEST_F(TweenTest, DiesWithAnOwnerThatItDestroysItself) {
    int steps = 0;
    anim::Progress(Thing, 1, [&](float) {
        ++steps;
        // The owner goes during the tween's own first step, after which neither another step nor
        // the completion may follow.
        engine::Destroy(Thing);
    }).OnComplete(Count);
    Pass(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Completions, 0);
}

TEST_F(TweenTest, OnlyARealTimeTweenRunsWhileTimeStandsStill) {
    engine::Time::SetScale(0);
    anim::MoveX(*Thing, 4, 1);
    anim::MoveY(*Thing, 4, 1).RealTime();
    Pass(1);
    EXPECT_EQ(Thing->LocalPosition(), Vec3(0, 4, 0));
}

TEST_F(TweenTest, ASequencePlaysItsStepsInTurnAndIsKilledAsOne) {
    const anim::Tween sequence =
        anim::Sequence(Thing, {anim::MoveX(*Thing, 4, 0.5f), anim::Wait(Thing, 0.5f).OnComplete(Count),
                               anim::MoveX(*Thing, 0, 1).Eased(Ease::Linear)});
    Pass(0.75f);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(Completions, 0);
    // 1.25 s in all: 0.5 of moving, 0.5 of waiting, then a quarter of the way from 4 back to 0,
    // which is 3. The last step takes its start when its turn comes; taken when built, it would
    // have been 0.
    Pass(0.5f);
    sequence.Kill();
    Pass(1);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(Completions, 1);
}

TEST_F(TweenTest, RotationModesTakeTheShortOrTheLongWay) {
    for (const auto& [mode, halfWay] :
         {std::pair(anim::RotateMode::Fast, 315), {anim::RotateMode::FastBeyond360, 135}}) {
        Thing->SetLocalRotation({});
        anim::Rotate(*Thing, {0, 0, 270}, 1, mode).Eased(Ease::Linear);
        Pass(0.5f);
        EXPECT_NEAR(Thing->LocalEuler().z, halfWay, 0.1f);
        // The tween is only half done and would go on turning the object during the next mode.
        anim::KillTweens(Thing);
    }
}

TEST_F(TweenTest, TypedTextKeepsCharactersAndTagsWhole) {
    std::string shown;
    anim::TypeText(Thing, "가<color=#f00>나다</color>!", 1, [&](const std::string& text) {
        shown = text;
    }).Eased(Ease::Linear);
    Pass(0.5f);
    // Two of the four visible characters. Tags do not count, and one still open is closed; each
    // Korean letter is several bytes and must not be cut.
    EXPECT_EQ(shown, "가<color=#f00>나</color>");
    Pass(0.5f);
    EXPECT_EQ(shown, "가<color=#f00>나다</color>!");
}

TEST_F(TweenTest, ACountAndAShakeEndExactly) {
    long long count = 0;
    engine::Vec2 offset;
    float widest = 0;
    // The target is more than a float holds exactly (it would become 123456792), so the last value
    // must not come from float arithmetic.
    anim::CountUp(Thing, 1, 123'456'789, 1, [&](long long value) { count = value; });
    anim::Shake(Thing, 1, {.Strength = 15}, [&](engine::Vec2 now) {
        offset = now;
        widest = std::max(widest, glm::length(now));
    });
    Pass(1);
    EXPECT_EQ(count, 123'456'789);
    EXPECT_EQ(offset, engine::Vec2(0));
    EXPECT_GT(widest, 7);
    EXPECT_LE(widest, 15);
}

}  // namespace
