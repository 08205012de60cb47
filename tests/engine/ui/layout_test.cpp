/*
 * Builds small UI hierarchies from text, runs the world briefly and compares where the rectangles
 * land on the screen. A test calls Show first, which puts the new canvas in Root, and then reads
 * Bounds or a component found under Root. Bounds are screen pixels with y growing upwards, so a
 * box at the top of a 1080 pixel screen ends at 1080.
 */
#include "engine/scene/device.h"
#include "engine/ui/image.h"
#include "engine/ui/queries.h"
#include "engine/ui/text.h"
#include "support/world_test.h"

namespace {

using engine::Vec2;

class UiLayoutTest : public WorldTest {
protected:
    /// A canvas with those children, on a screen whose pixels are canvas units unless `screen` says otherwise.
    void Show(const std::string& children, Vec2 screen = {1920, 1080}) {
        engine::Device::Get().ScreenSize = screen;
        Root = Make("{Canvas: , children: [" + children + "]}");
        World.StepFor(0.05f);
    }

    /// Left, bottom, right and top, in whole pixels.
    std::array<int, 4> Bounds(std::string_view name) const {
        // Searching under Root keeps to the canvas of the latest Show, though a loop makes several
        // with the same names.
        const ui::Box box = ui::ScreenBounds(*Root->Find(name));
        const glm::ivec2 low = glm::round(box.Min), high = glm::round(box.Max);
        return {low.x, low.y, high.x, high.y};
    }

    engine::Handle<engine::Object> Root;
};

// Lengths scale by the smaller of width / 1920 and height / 1080: on 960 by 720 that is 0.5, so a
// size of 100 covers 50 pixels. Inset goes left, top, right, bottom and counts only along a
// stretched axis: at TopEdge the 16 narrows the width, while the height stays 96.
TEST_F(UiLayoutTest, AnchorsFollowTheWindowsShape) {
    const struct {
        const char* Rect;
        Vec2 Screen;
        std::array<int, 4> Expected;
    } cases[] = {
        {"{Size: [200, 80]}", {1920, 1080}, {860, 500, 1060, 580}},
        {"{Inset: [10, 20, 30, 40]}", {1920, 1080}, {10, 40, 1890, 1060}},
        {"{At: TopEdge, Size: [0, 96], Inset: 16}", {1920, 1080}, {16, 984, 1904, 1080}},
        {"{At: TopRight, Size: 100, Pos: [-20, -20]}", {960, 540}, {900, 480, 950, 530}},
        {"{At: TopRight, Size: 100, Pos: [-20, -20]}", {2520, 1080}, {2400, 960, 2500, 1060}},
        {"{At: TopRight, Size: 100, Pos: [-20, -20]}", {960, 720}, {900, 660, 950, 710}},
    };
    for (const auto& [rect, screen, expected] : cases) {
        Show(fmt::format("{{name: Box, Rect: {}}}", rect), screen);
        EXPECT_EQ(Bounds("Box"), expected) << rect << " at " << screen.x;
    }
}

// The hidden child takes neither room nor a gap, which leaves 500 - 80 - 2 * 10 = 400 to share 1
// to 3: B gets 100 and C 300.
TEST_F(UiLayoutTest, ARowSharesWhatIsLeftAmongItsShownChildren) {
    Show(R"({Rect: {At: BottomLeft, Size: [500, 50]}, Image: , Row: {Spacing: 10, Stretch: true}, children: [
        {name: A, Rect: {Size: 80}}, {name: B, Rect: {Size: 0, Grow: 1}}, {name: C, Rect: {Size: 0, Grow: 3}},
        {active: false, Rect: {Size: 300}}]})");
    EXPECT_EQ(Bounds("B"), (std::array{90, 0, 190, 50}));
    EXPECT_EQ(Bounds("C"), (std::array{200, 0, 500, 50}));
}

// 100 + 10 + 100 fills the width of 210, so the third cell starts a second row and Fit raises the
// height from 0 to 210.
TEST_F(UiLayoutTest, AGridFitsItsRows) {
    Show(R"({name: Cells, Rect: {At: TopLeft, Size: [210, 0]}, Grid: {Cell: 100, Spacing: 10, Fit: true}, children: [
        {repeat: 3, name: Cell_$n, Rect: {Size: 1}}]})");
    EXPECT_EQ(Bounds("Cells"), (std::array{0, 870, 210, 1080}));
    EXPECT_EQ(Bounds("Cell_2"), (std::array{110, 980, 210, 1080}));
}

TEST_F(UiLayoutTest, AStretchedGridWidensItsCellsToFillTheWidth) {
    // 2 columns of 100 fit in 250 with 10 between; they widen to 120. Given columns, and cells wider than the room,
    // are left as they are.
    const struct {
        const char* Grid;
        // A cell keeps its height when it widens. A cell of 300 in a room of 250 still gets one
        // column, so the third lies two steps of 310 down, its top at 1080 - 620 = 460.
        std::array<int, 4> Second, Third;
    } cases[] = {
        {"{Cell: 100, Spacing: 10, Fit: true, Align: TopLeft, Stretch: true}", {130, 980, 250, 1080}, {0, 870, 120, 970}},
        {"{Cell: 100, Spacing: 10, Fit: true, Align: TopLeft}", {110, 980, 210, 1080}, {0, 870, 100, 970}},
        {"{Cell: 100, Spacing: 10, Columns: 1, Fit: true, Align: TopLeft, Stretch: true}", {0, 870, 100, 970}, {0, 760, 100, 860}},
        {"{Cell: 300, Spacing: 10, Fit: true, Align: TopLeft, Stretch: true}", {0, 470, 300, 770}, {0, 160, 300, 460}},
    };
    for (const auto& [grid, second, third] : cases) {
        Show(fmt::format(R"({{Rect: {{At: TopLeft, Size: [250, 0]}}, Grid: {}, children: [
            {{repeat: 3, name: Cell_$n, Rect: {{Size: 1}}}}]}})",
                         grid));
        EXPECT_EQ(Bounds("Cell_2"), second) << grid;
        EXPECT_EQ(Bounds("Cell_3"), third) << grid;
    }
}

TEST_F(UiLayoutTest, AGaugeFillsItsBarBesideAnImage) {
    Show("{Image: , Gauge: {Current: 1, Max: 4, Bar: Fill}, children: [{name: Fill, Image: }]}");
    EXPECT_FLOAT_EQ(Root->Find("Fill")->Get<ui::Image>()->Fill, 0.25f);
}

TEST_F(UiLayoutTest, LayoutFollowsChangesMadeSinceTheLastFrame) {
    Show(R"({name: Wide, Rect: {At: BottomLeft, Size: [800, 400]}, children: [{name: Filler, Rect: }]},
            {name: Narrow, Rect: {At: BottomLeft, Size: [200, 100]}},
            {name: Label, Rect: {At: BottomLeft, Size: [0, 50]}, Text: {Value: Hold, Fit: Width, Wrap: false}},
            {name: Stack, Rect: {At: TopLeft, Size: [300, 100]}, children: [
                {name: One, Rect: {Size: 100}}, {name: Two, Rect: {Size: 100}}]})");
    const auto step = [&] { World.StepFor(0.05f); };
    EXPECT_EQ(Bounds("Filler"), (std::array{0, 0, 800, 400}));
    EXPECT_EQ(Bounds("One"), Bounds("Two"));
    // The label starts at x = 0, so its right edge is also its width.
    const int held = Bounds("Label")[2];

    Root->Find("Filler")->SetParent(Root->Find("Narrow"), engine::Keep::LocalPose);
    Root->Find("Label")->Get<ui::Text>()->SetText("Hold the line");
    Root->Find("Stack")->Add<ui::Row>();
    step();
    EXPECT_EQ(Bounds("Filler"), (std::array{0, 0, 200, 100}));
    EXPECT_GT(Bounds("Label")[2], held);
    // The row centres its 200 of content in the stack's 300, so One starts at 50.
    EXPECT_EQ(Bounds("One"), (std::array{50, 980, 150, 1080}));
    EXPECT_EQ(Bounds("Two"), (std::array{150, 980, 250, 1080}));

    // Once the row is gone, its children stay where they are put.
    engine::Destroy(Root->Find("Stack")->Get<ui::Row>());
    step();
    // A zero position is the middle of the stack, so Two spans 100 to 200; a row still at work
    // would put it at 150 to 250.
    ui::Rect::Of(*Root->Find("Two")).SetPosition({});
    step();
    EXPECT_EQ(Bounds("Two"), (std::array{100, 980, 200, 1080}));
}

TEST_F(UiLayoutTest, TextWrapsAndShrinksBeforeItOverflows) {
    // Equal Size and MinSize rule out shrinking, so those cases show wrapping alone. In the last
    // pair the box holds "12" but not the tags, which count as text once Rich is off.
    const struct {
        const char* Size;
        const char* Text;
        bool Overflows;
    } cases[] = {
        {"[200, 200]", "{Value: Hold the line until the morning, Size: 32, MinSize: 32}", false},
        {"[200, 48]", "{Value: Hold the line until the morning, Size: 32, MinSize: 32}", true},
        {"[200, 48]", "{Value: Hold the line until the morning, Size: 32, MinSize: 12}", false},
        {"[140, 200]", "{Value: 아침까지 전선을 지켜라, Size: 32, MinSize: 32}", false},
        {"[140, 48]", "{Value: 아침까지 전선을 지켜라, Size: 32, MinSize: 32}", true},
        {"[60, 48]", "{Value: '<color=#f93b05>12</color>', Size: 32, MinSize: 32}", false},
        {"[60, 48]", "{Value: '<color=#f93b05>12</color>', Size: 32, MinSize: 32, Rich: false}", true},
    };
    for (const auto& [size, text, overflows] : cases) {
        Show(fmt::format("{{name: Label, Rect: {{Size: {}}}, Text: {}}}", size, text));
        EXPECT_EQ(Root->Find("Label")->Get<ui::Text>()->Overflows(), overflows) << size << text;
    }
}

}  // namespace
