// What a stage bakes is the same whether it was made now or read back from the bake cache.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/bake_cache.h"
#include "engine/core/recipe.h"
#include "engine/render/bake/lightmap.h"
#include "engine/render/model.h"
#include "engine/render/surfaces.h"
#include "support/world_test.h"

namespace {

namespace fs = std::filesystem;
using render::Model;

// Compares raw memory, so even 0 and -0 differ. T must be a plain type without pointers, and any
// padding in it counts too. The sizes are compared first because memcmp reads the same number of
// bytes from both.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// The size assertions guard the indexing in the loops. When one fails it leaves only this
// function, and the calling test goes on. Facets are compared member by member, so bytes between
// members do not matter.
void ExpectSame(const Model& made, const Model& kept) {
    EXPECT_TRUE(SameBytes(made.Vertices, kept.Vertices));
    EXPECT_EQ(made.Indices, kept.Indices);
    ASSERT_EQ(made.Facets.size(), kept.Facets.size());
    for (size_t i = 0; i < made.Facets.size(); ++i) {
        const render::Facet &a = made.Facets[i], &b = kept.Facets[i];
        EXPECT_TRUE(a.FirstVertex == b.FirstVertex && a.VertexCount == b.VertexCount && a.FirstIndex == b.FirstIndex &&
                    a.IndexCount == b.IndexCount && a.IsFlat == b.IsFlat && a.CastsShadow == b.CastsShadow);
    }
    EXPECT_EQ(made.Extent.Min, kept.Extent.Min);
    EXPECT_EQ(made.Extent.Max, kept.Extent.Max);
    EXPECT_TRUE(SameBytes(made.Solid.Points, kept.Solid.Points));
    EXPECT_EQ(made.Solid.Indices, kept.Solid.Indices);
    EXPECT_EQ(made.Bones, kept.Bones);
    EXPECT_TRUE(SameBytes(made.Lamps, kept.Lamps));
    ASSERT_EQ(made.Attachments.size(), kept.Attachments.size());
    for (size_t i = 0; i < made.Attachments.size(); ++i) {
        EXPECT_EQ(made.Attachments[i].Template, kept.Attachments[i].Template);
        EXPECT_EQ(made.Attachments[i].Position, kept.Attachments[i].Position);
    }
}

// Adds one for each file name that starts with the kind. The iterator throws if the folder does
// not exist, so something must have been kept before.
size_t EntriesOf(const fs::path& folder, std::string_view kind) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().filename().string().starts_with(kind);
    return count;
}

TEST(KeptBakes, AStagesModelLightAndPatternsReadBackAsTheyWereMade) {
    const TempFolder scratch;
    // The test does not create this subfolder, so the cache has to.
    const fs::path folder = fs::path(scratch.Path) / "bakes";
    engine::bakes::SetFolder(folder);
    const std::string place = "places/street";
    // Built straight from the recipe, as the reference for what LoadModel returns.
    const Model made = render::BuildModel(engine::content::LoadRecipe("models", place));
    ASSERT_FALSE(made.Lamps.empty());  // So that lamps are in the light.

    render::LoadModel(place);  // Made and kept.
    {
        const TestContent other;  // A new revision of the content, with the same files: read back.
        ExpectSame(made, render::LoadModel(place));
    }
    // Still one entry after two loads: the new revision did not lead to a second one under another
    // name.
    EXPECT_EQ(EntriesOf(folder, "model-"), 1u);

    // The area starts at the model's lowest corner and spans 12 units along each axis.
    const render::BakeSettings settings{{made.Extent.Min, made.Extent.Min + 12.f}, {0.5f, 0.6f, 0.7f}, {0.3f, 0.2f, 0.1f}};
    const render::BakedLight light = render::BakeLight(made, settings);
    // The first call bakes and keeps the light, and the second reads it back. BakeLight above
    // gives the reference.
    render::KeptLight(made, settings);
    const render::BakedLight kept = render::KeptLight(made, settings);
    EXPECT_EQ(EntriesOf(folder, "light-"), 1u);
    EXPECT_EQ(kept.Lightmap.Width, light.Lightmap.Width);
    EXPECT_TRUE(SameBytes(kept.Lightmap.Pixels, light.Lightmap.Pixels));
    EXPECT_TRUE(SameBytes(kept.LightmapUv, light.LightmapUv));
    EXPECT_TRUE(SameBytes(kept.VertexLight, light.VertexLight));

    const render::Surface& bricks = render::Surfaces().back();
    // Called once for its effect, so that the call in the comparison finds an entry to read.
    bricks.KeptPaint();
    EXPECT_TRUE(SameBytes(bricks.KeptPaint().Pixels, bricks.Paint().Pixels));
    EXPECT_EQ(EntriesOf(folder, "surface-"), 1u);
    // The folder setting is global and would otherwise reach the tests that follow.
    engine::bakes::SetFolder({});
}

}  // namespace
