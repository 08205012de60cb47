/*
 * Draws small worlds into a picture of 160 by 90 pixels and checks the colours, triangle counts or
 * raw bytes that come out. The fixture writes three little models and puts one camera at z = -8,
 * looking along +z. A test adds objects from YAML and asks for the colour at a world point, which
 * projects the point through that camera and captures a new frame, so the answer reflects the
 * world as it stands at that moment. The render height and the bake folder are global settings, so
 * the tests that change them set them again at the end.
 */
#include <cstring>

#include "engine/core/bake_cache.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/particles.h"
#include "engine/render/scenery.h"
#include "engine/scene/device.h"
#include "support/world_test.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class Drawing : public WorldTest {
protected:
    static constexpr Vec2 Screen{160, 90};

    Drawing() {
        engine::Device::Get().ScreenSize = Screen;
        Content.Write("models/cube.yaml", "{params: {color: ff0000}, box: 1, color: $color, glow: 1}");
        // The model names its bones but gives them no pose. The second box lies 2 along x, just
        // where the skinning test puts its Elbow.
        Content.Write(
            "models/arm.yaml",
            "{glow: 1, color: ff0000, children: [{box: 0.5, bone: Shoulder}, {box: 0.5, at: [2, 0, 0], bone: Elbow}]}");
        Content.Write("models/yard.yaml", R"(
            children:
              - {panel: 30, facing: up}
              - {box: [2, 0.2, 2], at: [-4, 3, 0]}
              - {box: [0.2, 2, 4], on: [0, 0, 0]}
              - {lamp: 2, range: 3, color: 00ff00, at: [5, 1, 3]})");
        Eye = Make("{Camera: {}, position: [0, 0, -8]}")->Get<render::Camera>();
    }

    /// The colour at which a point of the world is drawn now, from 0 to 255.
    glm::ivec3 ColorAt(Vec3 point) const {
        // Screen points count y upwards from the bottom while picture rows count downwards from
        // the top, hence the flip: y = 60 is read from row 30. The point must lie inside the view,
        // since nothing here clamps the pixel.
        const Vec3 pixel = Eye->WorldToScreen(point);
        const render::Image picture = render::CaptureFrame(int(Screen.x), int(Screen.y));
        const render::Image::Pixel color = picture.At(int(pixel.x), int(Screen.y - pixel.y));
        return {color.R, color.G, color.B};
    }
    // Captures a second frame for the green channel when the red one passes, so the world must not
    // change between the two.
    bool IsRed(Vec3 point) const { return ColorAt(point).r > 200 && ColorAt(point).g < 30; }

    TestContent Content;
    engine::Handle<render::Camera> Eye;
};

TEST_F(Drawing, RaysScreenPointsAndThePictureAgree) {
    Eye->Owner().SetEuler({5, 10, 0});
    const Vec3 point(3, 1, 0);
    Make("{Mesh: cube, position: [3, 1, 0]}");
    EXPECT_TRUE(IsRed(point));
    EXPECT_FALSE(IsRed({0, 0, 0}));

    const Vec3 pixel = Eye->WorldToScreen(point);
    EXPECT_GT(pixel.x, Screen.x / 2);
    EXPECT_GT(pixel.y, Screen.y / 2);
    const engine::Ray ray = Eye->ScreenToRay(pixel);
    // Going along the ray by the distance to the point lands on the point only if the ray passes
    // through it and its direction has unit length.
    EXPECT_LT(glm::distance(ray.At(glm::distance(ray.Origin, point)), point), 1e-3f);
    // The z of a screen point is negative for what lies behind the camera, here at -20 with the
    // camera at -8.
    EXPECT_LT(Eye->WorldToScreen({0, 0, -20}).z, 0);
}

TEST_F(Drawing, ALaterCameraDrawsItsOwnLayersOverNearerThings) {
    Eye->Layers = engine::LayerMask::Of("Default");
    Make("{Mesh: {Model: cube, With: {color: 0000ff}}}");
    // This cube stands 4 behind the blue one, so by depth alone it would stay hidden. The first
    // camera does not draw it at all, as its layers are only Default.
    Make("{Mesh: cube, layer: Hands, position: [0, 0, 4]}");
    EXPECT_FALSE(IsRed({0, 0, 0}));
    // Clearing only the depth keeps the first camera's picture but forgets how near its things
    // were, so the red cube is drawn over the blue one.
    Make("{Camera: {Depth: 1, Clear: Depth, Layers: Hands}, position: [0, 0, -8]}");
    EXPECT_TRUE(IsRed({0, 0, 0}));
}

TEST_F(Drawing, WhatIsHiddenDrawnApartOrOutOfSightCostsNothing) {
    ColorAt({0, 0, 0});
    // The count belongs to the latest captured frame, so a frame must be drawn before it is read.
    const int empty = render::LastFrame().Triangles;
    Make("{Mesh: cube, active: false}");
    Make("{Mesh: cube, position: [0, 0, -20]}");
    Make("{DrawnApart: {}, children: [{Mesh: cube}]}");
    Make("{Mesh: cube}");
    ColorAt({0, 0, 0});
    // Only the last cube is counted: 6 faces of 2 triangles are 12. The others are inactive,
    // behind the camera, or under an object that is drawn apart.
    EXPECT_EQ(render::LastFrame().Triangles, empty + 12);
}

TEST_F(Drawing, TheGreyEffectLastsWhileItIsShown) {
    Make("{Mesh: cube}");
    const auto effect = Make("{GreyEffect: {}}");
    EXPECT_EQ(ColorAt({0, 0, 0}).r, ColorAt({0, 0, 0}).g);
    effect->SetActive(false);
    EXPECT_TRUE(IsRed({0, 0, 0}));
}

// The grey effect and the vignette are a pass over a 3D picture that is copied anyway (here to soften its edges), and
// part of each shader when the picture is drawn straight into the output.
TEST_F(Drawing, TheFinishingIsTheSameWhetherThePictureIsCopiedOrNot) {
    const int rowsBefore = engine::Device::Get().MaxRenderHeight;
    // Scaled to 30 by 30, the cube's front face covers the whole view, so the corners and the
    // middle show the same surface and differ only by the finishing.
    Make("{Mesh: cube, scale: [30, 30, 1]}");
    const auto effect = Make("{GreyEffect: {}}");
    // A limit of 1080 rows leaves room for a 3D picture larger than the output, and a limit of 90
    // is exactly the output's height. The same numbers must hold for both.
    for (const int rows : {1080, int(Screen.y)}) {
        SCOPED_TRACE(rows);
        engine::Device::Get().MaxRenderHeight = rows;
        effect->SetActive(false);
        render::Image picture = render::CaptureFrame(int(Screen.x), int(Screen.y));
        EXPECT_GT(picture.At(80, 45).R, 250);
        EXPECT_NEAR(picture.At(0, 0).R, 186, 3);  // 0.73 of the middle's
        EXPECT_NEAR(picture.At(159, 89).R, 186, 3);
        effect->SetActive(true);
        picture = render::CaptureFrame(int(Screen.x), int(Screen.y));
        EXPECT_EQ(picture.At(80, 45).R, picture.At(80, 45).G);
        EXPECT_NEAR(picture.At(80, 45).R, 77, 3);  // The brightness of red
    }
    engine::Device::Get().MaxRenderHeight = rowsBefore;
}

TEST_F(Drawing, ASkinnedMeshFollowsItsBonesFromTheTemplatesPose) {
    const auto rig = Make(R"(
        position: [0, -1, 0]
        children:
          - {name: Skin, SkinnedMesh: {Model: arm}}
          - {name: Shoulder, children: [{name: Elbow, position: [2, 0, 0], rotation: [0, 40, 0]}]})");
    // The pose in the template is the rest pose, so Elbow's turn of 40 degrees does not carry its
    // box away: it stays 2 along x from the rig, at (2, -1, 0).
    EXPECT_TRUE(IsRed({2, -1, 0}));
    // A quarter turn about z takes the box from (2, 0, 0) to (0, 2, 0) within the rig, which
    // itself stands at y = -1. That gives (0, 1, 0).
    rig->Find("Shoulder")->SetLocalEuler({0, 0, 90});
    EXPECT_TRUE(IsRed({0, 1, 0}));
    EXPECT_FALSE(IsRed({2, -1, 0}));
}

TEST_F(Drawing, SceneryHasSunShadowOcclusionLampsAndFlashes) {
    Make("{Scenery: {Model: yard, ViewTo: [10, 20, 10], Light: {SunBearing: 0, SunHeight: 45, SunPower: 0.5}}}");
    Eye->Owner().SetPosition({0, 16, 0});
    Eye->Owner().SetEuler({90, 0, 0});
    // With the sun 45 degrees high, the plate 3 above the ground throws its shadow 3 along -z,
    // from (-4, 0) to (-4, -3). The wall runs along z, as the sunlight does, so the point beside
    // it is darker by occlusion and not by shadow.
    const Vec3 open(4, 0, -3), shaded(-4, 0, -3), besideWall(0.4f, 0, 0), underLamp(5, 0, 3);
    const glm::ivec3 plain = ColorAt(open);
    EXPECT_LT(ColorAt(shaded).r, plain.r - 20);
    EXPECT_LT(ColorAt(besideWall).r, plain.r - 10);
    // Compares green minus red, not green alone, so that a mere difference in brightness would not
    // pass for the green lamp.
    EXPECT_GT(ColorAt(underLamp).g - ColorAt(underLamp).r, plain.g - plain.r + 20);

    Make("{Light: {Color: ff0000, Intensity: 2, FadeTime: 0.5}, position: [4, 1, -3]}");
    EXPECT_GT(ColorAt(open).r, plain.r + 20);
    // 0.6 seconds outlast the light's fade of 0.5, after which the colour must be exactly what it
    // was before.
    World.StepFor(0.6f);
    EXPECT_EQ(ColorAt(open), plain);
}

/// Where light is kept, a place's light is begun on a thread of its own when the place starts. The picture is the
/// same as when it is made at the first drawing, and a light changed after the start is the light drawn.
TEST_F(Drawing, SceneryLightBegunAtTheStartIsTheLightThatIsDrawn) {
    Eye->Owner().SetPosition({0, 16, 0});
    Eye->Owner().SetEuler({90, 0, 0});
    const auto draw = [&](float lampPower) {
        const auto place = Make("{Scenery: {Model: yard, ViewTo: [10, 20, 10], Light: {SunHeight: 45}}}");
        World.Step();  // Started.
        // Set after the step that starts the place and before the first drawing, so light already
        // begun with another power must not be used.
        place->Get<render::Scenery>()->Light.LampPower = lampPower;
        render::Image picture = render::CaptureFrame(int(Screen.x), int(Screen.y));
        engine::Destroy(place);
        // Destruction takes effect in a step. Without this one the old place would still stand in
        // the next picture.
        World.Step();
        return picture;
    };
    const auto same = [](const render::Image& a, const render::Image& b) {
        return a.Pixels.size() == b.Pixels.size() &&
               std::memcmp(a.Pixels.data(), b.Pixels.data(), a.Pixels.size() * sizeof(render::Image::Pixel)) == 0;
    };
    render::OpenDevice();
    // Both are drawn before this test sets a folder, and serve as the references for the pictures
    // below.
    const render::Image made = draw(1), brighter = draw(3);
    // If lamp power made no difference, the last comparison would prove nothing. A failure here
    // returns before the global folder is set.
    ASSERT_FALSE(same(made, brighter));

    const TempFolder bakes;
    engine::bakes::SetFolder(std::filesystem::path(bakes.Path));
    EXPECT_TRUE(same(draw(1), made));      // Baked beside the start, and kept.
    EXPECT_TRUE(same(draw(1), made));      // Read back beside the start.
    EXPECT_TRUE(same(draw(3), brighter));  // Changed after the start.
    engine::bakes::SetFolder({});
}

TEST_F(Drawing, APhotographFitsItsSubjectOnAClearGround) {
    const render::Image photo = render::Photograph(*Make("{Mesh: cube, position: [50, 9, 3]}"), 64, 32);
    // In a picture 32 rows high the cube reaches from near the top to near the bottom, wherever it
    // stands in the world. Being about as wide as high, it leaves the sides of the 64 columns
    // empty, so column 8 is transparent.
    EXPECT_EQ(photo.At(32, 2).A, 255);
    EXPECT_GT(photo.At(32, 29).R, 240);
    EXPECT_EQ(photo.At(8, 16).A, 0);
}

TEST_F(Drawing, ParticlesStartWhereTheObjectWasPutEndAndRestartWhenShown) {
    const auto burst =
        Make("{Particles: {Picture: chip, Burst: 5, Life: 0.5, Duration: 0.1, Size: 2, Colors: [ff0000]}}");
    const auto particles = burst->Get<render::Particles>();
    // Moved after it was made but before its first step: the burst must appear at x = 3, not where
    // the object was created.
    burst->SetPosition({3, 0, 0});
    World.Step();
    EXPECT_EQ(particles->Count(), 5);
    EXPECT_GT(ColorAt({3, 0, 0}).r, 150);
    EXPECT_LT(ColorAt({0, 0, 0}).r, 100);

    // The last particle can start at 0.1 and lives 0.5, so after 0.6 more seconds the effect has
    // ended.
    World.StepFor(0.6f);
    EXPECT_FALSE(particles->IsPlaying());
    burst->SetActive(false);
    burst->SetActive(true);
    World.Step();
    EXPECT_EQ(particles->Count(), 5);
}

}  // namespace
