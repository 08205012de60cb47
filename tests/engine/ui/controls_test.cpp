/*
 * Plays taps, drags and typing on small layouts and checks what the controls make of them. Show
 * builds a layout from YAML under Root, Part fetches a control by its object's name, and Centre
 * gives the point to touch. Typed text and edit keys are placed in the input's Next and take
 * effect in the following step.
 */
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "support/touch_test.h"

namespace {

using ControlsTest = TouchTest;

TEST_F(ControlsTest, ATouchHitsTheTopmostThingThatTakesIt) {
    // The cover comes after Below and so lies on top. A plain image lets touches through, but a
    // blocking one does not, nor does a button that is not interactable. A group can switch off
    // touch for its children, and a clip cuts off the part of a child that reaches outside it.
    const std::pair<const char*, const char*> covers[] = {
        {"{name: Cover, Image: }", "Below"},
        {"{name: Cover, Image: {Blocks: true}}", "Cover"},
        {"{name: Cover, Button: {Interactable: false}, Rect: }", "Cover"},
        {"{Rect: , Group: {Touchable: false}, children: [{Rect: , Button: }]}", "Below"},
        {"{Rect: {At: Left, Size: 50}, Clip: , children: [{Rect: {Size: 9000}, Button: }]}", "Below"},
    };
    for (const auto& [cover, expected] : covers) {
        Show(std::string("{name: Below, Rect: , Button: }, ") + cover);
        EXPECT_EQ(ui::TopmostAt({960, 540})->Name(), expected) << cover;
        // Hides this case's layout, so that its things cannot be hit in the next one.
        Root->SetActive(false);
    }
}

TEST_F(ControlsTest, ADragOnAButtonScrollsItsListAndDoesNotClick) {
    // Eight rows of 200 make a list of 1600 in a view of 400, so Row_8 begins out of sight.
    Show(R"({name: View, Rect: {Size: 400}, Clip: , ScrollView: {Content: Items}, children: [
        {name: Items, Rect: {At: TopEdge}, Column: {Fit: true, Stretch: true}, children: [
            {repeat: 8, name: Row_$n, Rect: {Size: 200}, Button: }]}]})");
    int clicks = 0;
    Part<ui::Button>("Row_2").OnClick.Subscribe(Root, [&] { ++clicks; });
    Tap(Centre("Row_2"));
    Drag(Centre("Row_2"), {0, 90});
    // The one click is from the tap. The drag started on the same button but went to the list.
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(Part<ui::ScrollView>("View").Progress(), 0);

    EXPECT_FALSE(ui::ReachablePoint(*Root->Find("Row_8")));
    ui::ScrollIntoView(*Root->Find("Row_8"));
    World.Step();
    EXPECT_TRUE(ui::ReachablePoint(*Root->Find("Row_8")));
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    Show(R"({Rect: , ToggleGroup: , Row: , children: [{repeat: 2, name: Tab_$n, Rect: {Size: 100}, Toggle: }]})");
    auto &first = Part<ui::Toggle>("Tab_1"), &second = Part<ui::Toggle>("Tab_2");
    EXPECT_TRUE(first.IsOn());
    std::vector<bool> told;
    second.OnChange.Subscribe(Root, [&](bool on) { told.push_back(on); });

    Tap(Centre("Tab_2"));
    // A second tap on the toggle that is on leaves it on and tells nobody.
    Tap(Centre("Tab_2"));
    EXPECT_FALSE(first.IsOn());
    first.SetOn(true);
    second.SetOnSilently(true);
    // True is from the first tap and false from first.SetOn, which turned the other one off. The
    // silent change adds nothing.
    EXPECT_EQ(told, (std::vector{true, false}));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
    Show("{name: Volume, Rect: {Size: [400, 80]}, Gauge: {Min: 10, Max: 20}, Slider: }");
    // 100 right of the middle is 300 of 400, or 0.75 of the way from 10 to 20, which is 17.5.
    Tap(Centre("Volume") + engine::Vec2(100, 0));
    EXPECT_NEAR(Part<ui::Gauge>("Volume").Value(), 17.5f, 0.01f);
    // The finger ends far beyond the left end and below or above the slider. It is still followed,
    // and the value stops at the minimum.
    Drag(Centre("Volume"), {-600, 300});
    EXPECT_EQ(Part<ui::Gauge>("Volume").Value(), 10);
}

TEST_F(ControlsTest, AFieldCountsCharactersAndEndsAtATouchElsewhere) {
    Show(
        "{name: Field, Rect: {Size: [400, 80]}, InputField: {Label: Typed, Limit: 3}, children: [{name: Typed, Text: "
        "}]}");
    std::string ended;
    Part<ui::InputField>("Field").OnEndEdit.Subscribe(Root, [&](const std::string& text) { ended = text; });
    Tap(Centre("Field"));
    // The limit of 3 counts characters, not bytes, so "a한글" stays and b is refused. Backspace then
    // removes the whole 글, though it takes three bytes in UTF-8.
    engine::Input::Get().Next.Typed = "a한글b";
    World.Step();
    engine::Input::Get().Next.Edits = {engine::EditKey::Backspace};
    World.Step();
    Tap({5, 5});
    EXPECT_EQ(ended, "a한");
}

TEST_F(ControlsTest, AClonedFieldKeepsItsTextButIsNotBeingEdited) {
    Show("{name: Field, Rect: {Size: [400, 80]}, InputField: {Label: Typed}, children: [{name: Typed, Text: }]}");
    Part<ui::InputField>("Field").SetText("Cole");
    Tap(Centre("Field"));
    // Cloned while the original is being edited. The copy has the text and a label of its own, but
    // the "!" typed later must reach only the original.
    const auto copy = engine::Clone(Part<ui::InputField>("Field"), Root);
    World.Step();
    EXPECT_EQ(copy->GetText(), "Cole");
    EXPECT_EQ(copy->Label->GetText(), "Cole");
    engine::Input::Get().Next.Typed = "!";
    World.Step();
    EXPECT_EQ(copy->GetText(), "Cole");
    EXPECT_EQ(Part<ui::InputField>("Field").GetText(), "Cole!");
}

}  // namespace
