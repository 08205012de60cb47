/*
 * Expands recipes written in YAML, prints the result as one line with Flow and compares it with
 * the text expected. The fixture writes two shared files, a set of constants and a recipe with
 * parameters, parts and named children, which the tests use or overwrite. Two further tests point
 * the bake cache at a temporary folder and load a recipe repeatedly, making the process forget its
 * loaded content in between, so that a later load has to come from the cache or be made anew.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/bake_cache.h"
#include "support/world_test.h"

namespace engine {
namespace {

std::string Flow(const Node& node) {
    std::vector<std::string> pieces;
    // A scalar is printed without quotes, so '007' shows as 007 and an empty text as nothing.
    if (node.IsScalar()) return node.Text();
    if (node.IsList()) {
        for (const Node& item : node.Items()) pieces.push_back(Flow(item));
        return fmt::format("[{}]", fmt::join(pieces, ", "));
    }
    for (const auto& [key, value] : node.Entries()) pieces.push_back(key + ": " + Flow(value));
    return fmt::format("{{{}}}", fmt::join(pieces, ", "));
}

class RecipeTest : public testing::Test {
protected:
    RecipeTest() {
        Files.Write("constants/tones.yaml", "{unit: 8, double: =unit * 2}");
        Files.Write("r/frame.yaml", R"(
params: {title: ~, width: 10}
parts: {dot: {size: $width}}
Box: {Width: $width, Title: $title}
children:
  - {name: Body, slot: true, children: [{name: Icon, Tint: red}]}
  - {name: Close}
)");
    }

    static std::string Expanded(const std::string& yaml) {
        return Flow(content::ExpandRecipe(Node::Parse(yaml, "test"), "r"));
    }

    TestContent Files;
};

TEST_F(RecipeTest, Expands) {
    // The remainder of -2 by 3 is 1 here, not -2. Lists are worked on item by item: [1, 2] * 2 +
    // [1, 0] is [3, 4], and .y is the second item. In a repeat, i counts from 0 and n from 1, so
    // dropping i = 1 leaves p1 and r3. Children given to a recipe go into the child marked as
    // slot, after the ones it has, and an override finds its target by a path of names such as
    // Body/Icon.
    const std::pair<const char*, const char*> cases[] = {
        {"{a: =1 + 2 * -3, b: =(7 - 9) % 3, c: =max(1; sqrt(16))}", "{a: -5, b: 1, c: 4}"},
        {"{let: {v: [1, 2]}, a: =v * 2 + list(1; 0), b: $v.y, c: x$(v.0 + 1).5$$}", "{a: [3, 4], b: 2, c: x2.5$}"},
        {"{let: {t: hot}, a: =if(t == 'hot' && !0; 1; 2), b: $tones.double}", "{a: 1, b: 16}"},
        {"{l: [{repeat: [p, q, r], if: =i != 1, name: $item$n}]}", "{l: [{name: p1}, {name: r3}]}"},
        {"{parts: {p: {params: {k: 1}, v: =k + row}}, l: [{repeat: 2, as: row, use: p, with: {k: 5}}]}",
         "{l: [{v: 5}, {v: 6}]}"},
        {"{use: frame#dot}", "{size: 10}"},
        {"{use: frame, Box: {Width: 3}, children: remove}", "{Box: {Width: 3}}"},
        {"{use: frame, with: {title: T}, children: [{name: New}], override: {Body/Icon: {Tint: blue}, Close: remove}}",
         "{Box: {Width: 10, Title: T}, children: [{name: Body, children: [{name: Icon, Tint: blue}, {name: New}]}]}"},
    };
    for (const auto& [yaml, expanded] : cases) EXPECT_EQ(Expanded(yaml), expanded) << yaml;
}

TEST_F(RecipeTest, NamesThePlaceOfAFault) {
    Files.Write("r/loop.yaml", "use: loop");
    const std::pair<const char*, const char*> cases[] = {
        {"a: 1\nb: [", "test:2: "},
        {"a: 1\na: 2", "test:2: duplicate key 'a'"},
        {"a: 1\nb: $nothing", "test:2: unknown name 'nothing'"},
        {"a: 1\nb: =1 +", "test:2: expected a value"},
        {"a: 1\nuse: absent", "test:2: there is no content/r/absent.yaml"},
        {"use: frame\nwith: {titel: T}", "test:2: content/r/frame.yaml:2 has no parameter 'titel'"},
        {"use: frame\noverride: {Ikon: {}}", "test:2: there is no 'Ikon' to override"},
        {"use: loop", "loop.yaml:1: this recipe uses itself"},
    };
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { Expanded(fault.first); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(fault.second)));
    }
}

/// A recipe loaded without arguments is kept expanded in the bake cache, and read back as it was made: texts, numbers
/// worked out and the places that faults are reported at.
TEST_F(RecipeTest, KeepsAnExpandedRecipeUntilARecipeFileChanges) {
    namespace fs = std::filesystem;
    const TempFolder bakes;
    engine::bakes::SetFolder(fs::path(bakes.Path));
    // 1.50 must stay as written, though as a number it would print 1.5; n is 16 + 0.5.
    Files.Write("r/scene.yaml", "use: frame\nwith: {title: 1.50}\nnumbers: {n: =tones.double + 0.5, s: '007', e: ''}\n");
    const auto load = [] {
        // Declared before the overlay, so that the folder outlasts it; both are still there while
        // the recipe loads.
        const TempFolder empty;
        const content::Overlay reread(empty.Path);  // Forgets what this process has loaded.
        return content::LoadRecipe("r", "scene");
    };
    const auto entries = [&] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(bakes.Path)) files.push_back(entry.path());
        return files;
    };
    const Node made = load();
    ASSERT_EQ(entries().size(), 1u);
    const std::string expanded = "{Box: {Width: 10, Title: 1.50}, children: [{name: Body, slot: true, children: [{name: Icon, Tint: "
                                 "red}]}, {name: Close}], numbers: {n: 16.5, s: 007, e: }}";
    EXPECT_EQ(Flow(made), expanded);

    // Read back, and again after its entry is damaged, which makes it anew.
    for (const bool damage : {false, true}) {
        if (damage) std::ofstream(entries().front(), std::ios::binary | std::ios::app) << "x";
        // Taken after the damage, since appending a byte changes the time as well.
        const auto written = fs::last_write_time(entries().front());
        const Node kept = load();
        EXPECT_EQ(fs::last_write_time(entries().front()) != written, damage);  // Rewritten only when damaged.
        EXPECT_EQ(Flow(kept), expanded);
        EXPECT_EQ(kept["numbers"]["n"].Number(), 16.5);
        EXPECT_EQ(kept["numbers"]["s"].Number(), 7);
        EXPECT_EQ(kept["Box"]["Title"].Place().ToString(), made["Box"]["Title"].Place().ToString());
        EXPECT_EQ(kept["children"].Items()[1].Place().ToString(), made["children"].Items()[1].Place().ToString());
        EXPECT_TRUE(kept["numbers"]["e"].IsScalar());
    }

    // A change to a file that it uses is seen.
    Files.Write("r/frame.yaml", "params: {title: ~}\nBox: {Title: $title}\n");
    // scene.yaml is as before, so the entry must also answer for frame.yaml, which has lost its
    // width and children.
    EXPECT_EQ(Flow(load()), "{Box: {Title: 1.50}, numbers: {n: 16.5, s: 007, e: }}");
    engine::bakes::SetFolder({});
}

/// With arguments, a recipe is kept for those arguments as they were written, where they were written.
TEST_F(RecipeTest, KeepsARecipeLoadedWithArgumentsForTheArgumentsAndTheirPlaces) {
    const TempFolder bakes;
    engine::bakes::SetFolder(std::filesystem::path(bakes.Path));
    const auto load = [](const std::string& arguments) {
        const TempFolder empty;
        const content::Overlay reread(empty.Path);
        return content::LoadRecipe("r", "frame", Node::Parse(arguments, "caller"));
    };
    const auto box = [](const Node& frame) { return Flow(frame["Box"]); };
    const Node made = load("{title: A, width: 4}");
    EXPECT_EQ(box(made), "{Width: 4, Title: A}");
    for (int turn = 0; turn < 2; ++turn) {
        const Node kept = load("{title: A, width: 4}");
        EXPECT_EQ(Flow(kept), Flow(made));
        EXPECT_EQ(kept["Box"]["Title"].Place().ToString(), "caller:1");
    }
    EXPECT_EQ(box(load("{title: B, width: 4}")), "{Width: 4, Title: B}");
    // Without a width the recipe's own 10 is used, so the entry for 4 must not answer.
    EXPECT_EQ(box(load("{title: A}")), "{Width: 10, Title: A}");
    // The same arguments written lower down are named where they stand.
    EXPECT_EQ(load("\n\n{title: A, width: 4}")["Box"]["Title"].Place().ToString(), "caller:3");
    engine::bakes::SetFolder({});
}

}  // namespace
}  // namespace engine
