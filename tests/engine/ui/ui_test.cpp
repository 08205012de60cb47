/*
 * Plays fingers, keys and a mouse against small canvases and checks the bounds, clicks and change
 * events that follow. UiTest feeds touches to the shared Input, while DesktopTest goes through
 * DesktopControls, which turns keys and mouse motion into presses and touches. In both, the world
 * has to step before a result can be read. Objects are looked up by name across the whole world,
 * so the names within a test must differ.
 */
#include <gmock/gmock.h>

#include "engine/host/desktop_controls.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/queries.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "support/world_test.h"

namespace ui {
namespace {

using engine::Input;
using testing::ElementsAre;

class UiTest : public WorldTest {
protected:
    /// Puts these children on a canvas whose units are pixels.
    void Show(const std::string& children) {
        engine::Device::Get().ScreenSize = {1920, 1080};
        Make("Canvas:\nchildren:\n" + children);
        World.Step();
    }

    // Inactive objects are found too, so that a test can reach a hidden panel. The results are
    // dereferenced unchecked: the name and the component must both exist.
    template <class T = Rect>
    static T& The(std::string_view name) {
        return *engine::Find(name, engine::Search::IncludeInactive)->Get<T>();
    }

    // The distances of the two corners are added and may come to less than a tenth of a pixel,
    // which leaves room for float rounding.
    static void ExpectBounds(std::string_view name, Box wanted) {
        const Box bounds = ScreenBounds(The(name).Owner());
        EXPECT_LT(glm::distance(bounds.Min, wanted.Min) + glm::distance(bounds.Max, wanted.Max), 0.1f)
            << name << " is at " << bounds.Min.x << " " << bounds.Min.y << " to " << bounds.Max.x << " "
            << bounds.Max.y;
    }

    // The whole gesture is handed over before the first step; the frames after it let the controls
    // respond.
    void Swipe(Vec2 from, Vec2 to) {
        Input::Get().Press(0, from);
        Input::Get().Move(0, to);
        Input::Get().Release(0);
        for (int frame = 0; frame < 3; ++frame) World.Step();
    }

    // The touch goes to a point, not to the named object, so whatever lies on top there receives
    // it.
    void Tap(std::string_view name) {
        const Vec2 centre = ScreenBounds(The(name).Owner()).Centre();
        Swipe(centre, centre);
    }

    void CountClicks(std::string_view name) {
        The<Button>(name).OnClick.Subscribe(The(name), [this] { ++Clicks; });
    }

    // Shared by every button passed to CountClicks, so a test with two of them checks the sum.
    int Clicks = 0;
};

TEST_F(UiTest, RectanglesHangFromTheirAnchorsInAnyWindow) {
    Show(R"(
  - {name: corner, Rect: {At: TopRight, Size: [200, 100], Pos: [-20, -10]}}
  - {name: strip, Rect: {At: BottomEdge, Size: [0, 50], Inset: [10, 0, 30, 0]}}
)");
    ExpectBounds("corner", {{1700, 970}, {1900, 1070}});
    ExpectBounds("strip", {{10, 0}, {1890, 50}});

    The("corner").Owner().SetPosition({1000, 1070, 0});
    engine::Device::Get().ScreenSize = {1200, 540};
    World.Step();
    World.Step();
    // The scale is the smaller of 1200 / 1920 and 540 / 1080, so 0.5: the insets of 10 and 30
    // become 5 and 15 pixels, and the height 25. Extent stays in canvas units and does not change.
    ExpectBounds("strip", {{5, 0}, {1185, 25}});
    EXPECT_EQ(The("corner").Extent(), Vec2(200, 100));
}

TEST_F(UiTest, ListsPlaceShareAndFit) {
    Show(R"(
  - Rect: {At: BottomLeft, Size: [500, 100]}
    Row: {Spacing: 10, Padding: 20, Stretch: true}
    children: [{Rect: {Size: 100}}, {active: false, Rect: {Size: 100}}, {name: grown, Rect: {Grow: 1}}]
  - name: grid
    Rect: {At: TopLeft, Size: [250, 0]}
    Grid: {Cell: 100, Spacing: 10, Fit: true, Align: TopLeft}
    children: [{repeat: 3, name: cell$n, Rect: }]
)");
    // The hidden child is skipped: 20 of padding, 100 for the first child and a gap of 10 put the
    // left edge at 130, and the right edge is 500 - 20.
    ExpectBounds("grown", {{130, 20}, {480, 80}});
    ExpectBounds("grid", {{0, 870}, {250, 1080}});
    ExpectBounds("cell3", {{0, 870}, {100, 970}});
}

TEST_F(UiTest, TextWrapsThenShrinksAndOnlyRichTextHasTags) {
    Show("  - {name: t, Rect: {Size: [200, 80]}, Text: {Size: 30, MinSize: 20}}");
    Text& text = The<Text>("t");
    text.SetText("one two three <color=#ff0000>four</color> 다섯");
    EXPECT_EQ(text.PlainText(), "one two three four 다섯");
    EXPECT_FALSE(text.Overflows());
    // With y growing upwards, a lower pen means that the text has wrapped.
    EXPECT_LT(text.PenAt(20).y, text.PenAt(0).y);

    text.Rich = false;
    // GetText returns the source with its tags, so the doubled text is long enough to overflow
    // even at the smallest size.
    text.SetText(text.GetText() + text.GetText());
    EXPECT_THAT(text.PlainText(), testing::HasSubstr("<color"));
    EXPECT_TRUE(text.Overflows());
}

// The view spans 340 to 740 in y, and its content hangs from 740 down to -260. The picture in
// front does not block, so the first tap reaches the content.
TEST_F(UiTest, ATouchStopsAtTheTopmostBlockerAndADragScrollsInsteadOfClicking) {
    Show(R"(
  - name: view
    Rect: {Size: 400}
    Clip:
    ScrollView: {Content: content}
    children: [{name: content, Rect: {At: TopEdge, Size: [0, 1000]}, Button: }]
  - {name: picture, Image: }
  - {name: cover, active: false, Image: {Blocks: true}}
)");
    CountClicks("content");
    Tap("view");
    EXPECT_EQ(Clicks, 1);

    Swipe({960, 200}, {960, 200});  // On the content, but outside the clip.
    Swipe({960, 400}, {960, 700});
    // The finger moved 300 up, and the content can scroll 1000 - 400 = 600, hence at least one
    // half.
    EXPECT_GE(The<ScrollView>("view").Progress(), 0.5f);
    engine::Find("cover", engine::Search::IncludeInactive)->SetActive(true);
    Tap("view");
    // Still 1: the touch outside the clip, the drag and the tap on the cover have added nothing.
    EXPECT_EQ(Clicks, 1);
}

// The first toggle starts on. Tapping it again or setting it to the value it has fires nothing;
// turning b on reports a's change first. The silent call fires no handler, yet the group still
// turns b off.
TEST_F(UiTest, AToggleGroupKeepsOneOnAndHandlersFireOnlyOnChange) {
    Show("  - {ToggleGroup: , Row: , children: [{repeat: [a, b], name: $item, Rect: {Size: 100}, Toggle: }]}");
    std::vector<std::string> changes;
    for (const std::string name : {"a", "b"}) {
        The<Toggle>(name).OnChange.Subscribe(The(name),
                                             [&changes, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    }
    EXPECT_TRUE(The<Toggle>("a").IsOn());
    Tap("a");
    The<Toggle>("a").SetOn(true);
    Tap("b");
    The<Toggle>("a").SetOnSilently(true);
    EXPECT_THAT(changes, ElementsAre("a-", "b+"));
    EXPECT_FALSE(The<Toggle>("b").IsOn());
}

TEST_F(UiTest, ASliderFollowsTheFingerAndAFieldEditsWholeCharacters) {
    Show(R"(
  - {name: s, Rect: {At: BottomLeft, Size: [400, 80]}, Gauge: {Max: 10}, Slider: }
  - {name: f, Rect: {Size: [400, 80]}, Text: , InputField: {Label: self, Limit: 3}}
)");
    Swipe({10, 40}, {100, 40});
    // The finger ends 100 along a slider of 400, a quarter of the maximum of 10.
    EXPECT_FLOAT_EQ(The<Gauge>("s").Value(), 2.5f);

    Tap("f");
    Input::Get().Next = {.Typed = "a한글d",
                         .Edits = {engine::EditKey::Left, engine::EditKey::Backspace, engine::EditKey::Enter}};
    World.Step();
    // The limit of 3 drops the d. Left then puts the caret before the last character, and
    // Backspace removes the whole Korean one before it, not a single byte of it.
    EXPECT_EQ(The<InputField>("f").GetText(), "a글");
    EXPECT_FALSE(engine::Device::Get().WantsTextEntry);
}

class DesktopTest : public UiTest {
protected:
    DesktopTest() {
        Show(R"(
  - {name: fire, Rect: {At: BottomRight, Size: 200}, Button: , KeyBinding: Mouse, PointerCapture: }
  - {name: reload, Rect: {At: TopRight, Size: 200}, Button: , KeyBinding: R}
  - {name: panel, active: false, Button: , Rect: }
)");
        Frame();
    }

    // Controls are updated before the step, so that the world sees this frame's input in the same
    // frame.
    void Frame(Vec2 motion = {}) {
        Controls.MoveMouse({500, 500}, motion);
        Controls.Update();
        World.Step();
    }

    engine::DesktopControls Controls;
};

TEST_F(DesktopTest, KeysAndTheButtonPressTheirControlsUnlessAPanelCoversThem) {
    for (const char* name : {"fire", "reload"}) CountClicks(name);
    const auto pressBoth = [&] {
        for (const bool down : {true, false}) {
            Controls.SetKey("R", down);
            Controls.SetButton(down);
            Frame();
        }
    };
    pressBoth();
    EXPECT_TRUE(Controls.IsCaptured());
    // One click from each control; the exchange also resets the count for the second half.
    EXPECT_EQ(std::exchange(Clicks, 0), 2);

    The("panel").Owner().SetActive(true);
    // Gives the controls a frame to notice the panel before the next press.
    Frame();
    CountClicks("panel");
    pressBoth();
    EXPECT_FALSE(Controls.IsCaptured());
    EXPECT_EQ(Clicks, 1) << "the mouse is a finger again";
}

// The motions add up to 150 - 20 = 130, so none may be lost when the finger is lifted and set down
// again. The two beginnings are the first motion and the turn to the left; only touches on the
// left half of the 1920 pixel screen count.
TEST_F(DesktopTest, CapturedMotionIsAFingerOnTheLeftThatIsSetDownAfreshWhenItTurnsBack) {
    Vec2 travelled;
    int beginnings = 0;
    for (const float dx : {50.f, 50.f, 50.f, -10.f, -10.f, 0.f}) {
        Frame({dx, 0});
        for (const engine::Touch& touch : Input::Get().Touches()) {
            travelled += touch.Delta;
            beginnings += touch.Phase == engine::TouchPhase::Began && touch.Position.x < 960;
        }
    }
    EXPECT_EQ(travelled, Vec2(130, 0));
    EXPECT_EQ(beginnings, 2);
}

// The button is still down when the focus goes, so letting go must end the touch without counting
// as a click.
TEST_F(DesktopTest, LosingTheFocusLetsGoOfEverything) {
    CountClicks("fire");
    Controls.SetButton(true);
    Frame({5, 0});
    Controls.ReleaseAll();
    Frame();
    Frame();
    EXPECT_TRUE(Input::Get().Touches().empty());
    EXPECT_EQ(Clicks, 0);
}

}  // namespace
}  // namespace ui
