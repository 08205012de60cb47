/*
 * Builds single widgets from short layout descriptions and checks what they show as data, time and
 * touches reach them. Show puts up a layout whose parts are then looked up by name, while Make
 * returns an object for the tween tests. Nothing moves until World is stepped, so the step lengths
 * are chosen around the moments when a bar wraps, a bubble hides or a tween turns.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/effects/tweens.h"
#include "lobby/widgets/bubbles.h"
#include "lobby/widgets/buttons.h"
#include "lobby/widgets/gauges.h"
#include "support/touch_test.h"

#include <tuple>

namespace {

using WidgetsTest = TouchTest;

TEST_F(WidgetsTest, GradesAboveFiveStartTheStarsAgainInOrange) {
    Show("{name: Stars, use: kit/stars}");
    // A star is 22 wide and a row holds at most five, so a maximum of 10 still gives 110. Grade 7
    // is two past five: 2 * 22 = 44 is lit, in the second colour.
    const struct {
        int Grade, Max;
        float Width, LitWidth;
        const char* Colour;
    } cases[] = {{3, 3, 66, 66, "#f9c853"}, {5, 10, 110, 110, "#f9c853"}, {7, 10, 110, 44, "#ff691e"}};
    for (const auto& [grade, max, width, litWidth, colour] : cases) {
        Part<GradeDisplay>("Stars").SetData(grade, max);
        World.Step();
        const auto& lit = Part<ui::Image>("Lit");
        EXPECT_FLOAT_EQ(Part<ui::Rect>("Stars").Extent().x, width);
        // The lit length is the fill share of the image's own width, so neither number is enough
        // alone.
        EXPECT_NEAR(lit.Fill * lit.Frame().Extent().x, litWidth, 0.01f) << grade;
        EXPECT_EQ(lit.Color.Hex(), colour);
    }
}

TEST_F(WidgetsTest, AnExperienceBarFillsAndStartsAgainAcrossALevel) {
    Show("{name: Bar, use: kit/progress}");
    auto& bar = Part<SliderValue>("Bar");
    bar.SetExpData(80, 100);
    // The new value belongs to the next level: the bar runs from 80/100 up to full, then starts
    // again and stops at 30/200 = 0.15. At 0.7 s it is still near the top of the old level.
    bar.SetExpAni(30, 200, 1);
    World.StepFor(0.7f);
    EXPECT_GT(bar.ProgBar->Value(), 0.9f);
    World.StepFor(0.5f);
    EXPECT_FLOAT_EQ(bar.ProgBar->Value(), 0.15f);
    EXPECT_EQ(bar.ProgText->GetText(), "30/200");
}

TEST_F(WidgetsTest, ACountPastItsGoalReadsAsTheGoal) {
    Show("{name: Bar, use: kit/progress}");
    auto& bar = Part<SliderValue>("Bar");
    for (const auto& [count, goal, text] : {std::tuple{65, 30, "30/30"}, {30, 30, "30/30"}, {29, 30, "29/30"}}) {
        bar.SetExpData(count, goal);
        EXPECT_EQ(bar.ProgText->GetText(), text) << count;
        EXPECT_FLOAT_EQ(bar.ProgBar->Value(), std::min(1.f, float(count) / float(goal))) << count;
    }
    bar.SetExpData(0, 3);
    // The animated path has to cap the count too: 44 of 3 ends as 3/3. The step is twice the
    // animation's length, so the final text is in place.
    bar.SetExpAni(44, 3, 0.5f);
    World.StepFor(1);
    EXPECT_EQ(bar.ProgText->GetText(), "3/3");
}

TEST_F(WidgetsTest, ARepeatButtonFiresWhileItIsHeld) {
    Show("{name: Train, Rect: {Size: 100}, RepeatButton: }");
    int fired = 0;
    Part<RepeatButton>("Train").onRepeat.Subscribe(Root, [&](float) { ++fired; });
    Press(Centre("Train"));
    World.StepFor(1);
    Release();
    World.StepFor(1);
    // The total covers the second after the release as well, so a button that went on firing would
    // exceed four.
    EXPECT_EQ(fired, 4);
}

TEST_F(WidgetsTest, TheItemBubbleCallsBackOnlyWhenItIsDismissed) {
    Show("{name: Info, use: lobby/ItemInfo}");
    auto& bubble = Part<ItemInfoDisplay>("Info");
    int dismissed = 0;
    bubble.SetData(eItemType::IT_Gold, [&] { ++dismissed; });
    // Long enough for the bubble to hide by itself, which must not count as a dismissal.
    World.StepFor(3.1f);
    EXPECT_FALSE(bubble.Owner().IsActive());
    EXPECT_EQ(dismissed, 0);

    // The same bubble is shown again after hiding, and the callback is handed over anew with the
    // data.
    bubble.SetData(eItemType::IT_Gold, [&] { ++dismissed; });
    World.Step();
    Tap({5, 5});
    EXPECT_FALSE(bubble.Owner().IsActive());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(WidgetsTest, TheItemBubbleShowsAPictureWithoutTheMarksOfTheItemBefore) {
    Show("{name: Info, use: lobby/ItemInfo}");
    auto& bubble = Part<ItemInfoDisplay>("Info");
    bubble.SetData(eItemType::IT_WeaponPiece_AR1, {});
    World.Step();
    EXPECT_TRUE(Part<ui::Image>("Rarity").Owner().IsActive());
    EXPECT_TRUE(Part<ui::Image>("Piece").Owner().IsActive());

    // This overload shows a picture instead of an item, so it has to switch off the marks that the
    // weapon piece turned on in the same bubble.
    bubble.SetData("goods_random", 2361, 2362);
    World.Step();
    EXPECT_FALSE(Part<ui::Image>("Rarity").Owner().IsActive());
    EXPECT_FALSE(Part<ui::Image>("Piece").Owner().IsActive());
}

TEST_F(WidgetsTest, ABezierFlightWaitsThenPassesItsMiddle) {
    const auto star = Make("{TweenBezier: {Delay: 0.5, StartCtrlPos: [0, 80], EndCtrlPos: [80, 80], EndPos: [80, 0]}}");
    star->Get<TweenBezier>()->Play();
    World.StepFor(0.45f);
    EXPECT_EQ(star->LocalPosition().y, 0);
    World.StepFor(0.55f);
    // One second in, half a second of delay and half the flight are over. At the middle of a cubic
    // curve each control point weighs 3/8, so y = 3/8 * 80 + 3/8 * 80 = 60.
    EXPECT_NEAR(star->LocalPosition().y, 60, 1);
}

TEST_F(WidgetsTest, ALoopingEffectStopsAtItsStartWhenHiddenAndStartsAgainWhenShown) {
    const auto sign = Make("{LightTween_Effect_Script: {Move_On: true, Move_End_Pos: [100, 0], Move_Play_Type: LOOP}}");
    World.StepFor(0.5f);
    EXPECT_GT(sign->LocalPosition().x, 10);
    sign->SetActive(false);
    // Read without a step in between: hiding itself puts the sign back.
    EXPECT_EQ(sign->LocalPosition().x, 0);
    World.StepFor(1.3f);
    EXPECT_EQ(sign->LocalPosition().x, 0);
    sign->SetActive(true);
    World.StepFor(1.5f);  // Out and half-way back.
    // Counted from the new start, 1.5 s is half-way back. Had the effect resumed from the half
    // second already played, it would have finished a whole trip and stand at 0.
    EXPECT_NEAR(sign->LocalPosition().x, 50, 1);
}

TEST_F(WidgetsTest, TweensEndWithTheirObject) {
    const auto star = Make("{TweenBezier: {BeginToPlay: true}, TweenMoveXYZ: {BeginToPlay: true, TargetPos: 9}}");
    bool completed = false;
    star->Get<TweenBezier>()->SetOnComplete([&] { completed = true; });
    star->Get<TweenMoveXYZ>()->OnCompleteCallback = [&] { completed = true; };
    World.StepFor(0.5f);
    // Destroyed before either callback has run; the further second would show a tween that
    // outlived its object.
    engine::Destroy(star);
    World.StepFor(1);
    EXPECT_FALSE(completed);
}

}  // namespace
