/*
 * Builds models from short YAML recipes and checks the resulting mesh by its geometry: volume,
 * extent, bones, colours and triangle counts. Most tests go through Build, which needs no files.
 * The last one writes a recipe file and loads it by name, because the error it expects must tell
 * the file and line.
 */
#include "engine/render/model.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "support/world_test.h"

namespace {

using engine::Vec3;
using render::Model;

// Parses the text under the name "test" and expands it as a recipe of the "models" folder before
// building. The variant selects among palette choices.
Model Build(const std::string& yaml, int variant = 0) {
    return render::BuildModel(engine::content::ExpandRecipe(engine::Node::Parse(yaml, "test"), "models"), variant);
}

/// Right only for a closed mesh whose faces all point outward.
float Volume(const Model& model) {
    const Vec3 away(3, 5, 7);  // From here a missing face changes the sum.
    float sum = 0;
    for (size_t i = 0; i < model.Indices.size(); i += 3) {
        const auto corner = [&](size_t k) { return model.Vertices[model.Indices[i + k]].Position - away; };
        // Each triangle forms a tetrahedron with the point away, and this is its signed volume.
        // Faces turned towards the point count negative and the others positive, so the space
        // outside the mesh cancels and the volume within remains.
        sum += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return sum;
}

TEST(Model, ShapesAreClosedAndFaceOutward) {
    // The volumes follow from the shapes. A box of 3 tapered to a point is a pyramid, 27 / 3 = 9.
    // Mirroring in x and z makes 4 boxes. The extruded outline is 3 by 2 less a notch of 1, so 5
    // times the depth 2 is 10. A negative scale must still give a positive volume, and a box seen
    // from inside a negative one.
    const std::pair<const char*, float> cases[] = {
        {"{box: [1, 2, 3]}", 6},
        {"{box: [1, 2, 3], bevel: 0.02}", 6},
        {"{box: 3, taper: 0}", 9},
        {"{box: 1, scale: [-1, 2, 1], rotate: [10, 20, 30]}", 2},
        {"{box: 1, at: [2, 0, 0], mirror: [x, z]}", 4},
        {"{box: 1, inside: true}", -1},
        {"{box: 1, copies: [2, 1, 3], step: 2}", 6},
        {"{sphere: 1, sides: 64, smooth: true}", 4.18f},
        {"{cylinder: [1, 2], sides: 64, axis: x}", 6.27f},
        {"{lathe: [[0, 3], [1, 0]], sides: 64}", 3.14f},
        {"{limb: [[2, 0, 0], [0, 0, 0]], radius: [[1, 0.5]], sides: 4, square: 1}", 4},
        {"{extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 2], [3, 2], [3, 0]], depth: 2}", 10},
    };
    // The tolerance also covers round shapes made of flat sides: a cylinder of 64 sides has 6.27
    // where a true one has 6.28.
    for (const auto& [recipe, volume] : cases) EXPECT_NEAR(Volume(Build(recipe)), volume, 0.03f) << recipe;
}

TEST(Model, PartsArePlacedInTheirParentsSpace) {
    // The box stands on its point, so it spans y 1 to 3 and z 3 to 7. The quarter turn about y
    // takes z to x, and the parent's 10 makes that 13 to 17.
    const Model model = Build("{at: [10, 0, 0], rotate: [0, 90, 0], children: [{box: [1, 2, 4], on: [0, 1, 5]}]}");
    EXPECT_LT(glm::distance(model.Extent.Min, Vec3(13, 1, -0.5f)), 1e-4f);
    EXPECT_LT(glm::distance(model.Extent.Max, Vec3(17, 3, 0.5f)), 1e-4f);
}

TEST(Model, AMirrorImageFollowsTheOtherSidesBonesAndItsTextStillReads) {
    const Model arms = Build("{box: 1, at: [2, 0, 0], bone: [Arm_R, Chest, 0.25], mirror: x}");
    for (const render::Vertex& vertex : arms.Vertices) {
        // Follows holds indices into the model's Bones. The mirror image swaps the ending _R for
        // _L, while Chest has no side and stays.
        EXPECT_EQ(arms.Bones[vertex.Follows.Bones[0]], vertex.Position.x > 0 ? "Arm_R" : "Arm_L");
        EXPECT_EQ(arms.Bones[vertex.Follows.Bones[1]], "Chest");
        EXPECT_EQ(vertex.Follows.Blend, 0.25f);
    }
    for (const render::Vertex& vertex : Build("{text: L, mirror: x}").Vertices) {
        // Above the middle an L has only its stem. It must be on the left in the mirror image too,
        // so the letters are placed anew and not flipped.
        if (vertex.Position.y > 0) {
            EXPECT_LT(vertex.Position.x, 0) << "the stem of an L is on the left";
        }
    }
}

TEST(Model, APaletteChoiceHoldsForAllPartsAndDiffersByVariant) {
    const char* recipe =
        "{palette: {coat: [ff0000, 00ff00]}, children: [{box: 1, color: coat}, {sphere: 1, color: coat}]}";
    std::set<float> reds;
    for (int variant = 0; variant < 12; ++variant) {
        const Model model = Build(recipe, variant);
        // The first vertex belongs to the box and the last to the sphere, so this compares the
        // colour of two parts.
        EXPECT_EQ(model.Vertices.front().Color, model.Vertices.back().Color);
        EXPECT_EQ(model.Vertices.front().Color, Build(recipe, variant).Vertices.front().Color);
        reds.insert(model.Vertices.front().Color.r);
    }
    // Twelve variants must reach both coats, whose red values differ, and nothing else.
    EXPECT_EQ(reds.size(), 2u);
}

TEST(Model, WhatIsSolidAndWhatIsSeenAreApart) {
    // Parts inherit solid from their parent and may override it. The hidden box is solid only,
    // with 12 triangles or 36 indices, and the panel is seen only, with 2 triangles.
    const Model model = Build("{solid: true, children: [{box: 1, hidden: true}, {panel: 1, solid: false}]}");
    EXPECT_EQ(model.Solid.Indices.size(), 36u);
    EXPECT_EQ(model.TriangleCount(), 2);
}

TEST(Model, ABrokenRecipeNamesItsLineAndGivesAnEmptyModel) {
    const std::pair<const char*, const char*> cases[] = {
        {"{box: 1, colour: red}", "no 'colour'"},        {"{box: 1, sphere: 1}", "one shape"},
        {"{box: 1, surface: velvet}", "no 'velvet'"},    {"{limb: [[0, 0, 0]], radius: 1}", "2 or more"},
        {"{box: 1, color: unnamed}", "is not a colour"}, {"{text: a}", "no letter"},
    };
    for (const auto& [part, complaint] : cases) {
        const TestContent content;
        // The faulty part is on the third line, which the message must name. The sound box before
        // it is dropped as well, since the model comes out empty.
        content.Write("models/broken.yaml", std::string("children:\n  - {box: 1}\n  - ") + part);
        const engine::LogCapture log;
        EXPECT_EQ(render::LoadModel("broken").TriangleCount(), 0);
        EXPECT_THAT(log.Errors, testing::ElementsAre(testing::AllOf(testing::HasSubstr("broken.yaml:3"),
                                                                    testing::HasSubstr(complaint))));
    }
}

}  // namespace
