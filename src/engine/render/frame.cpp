/*
 * Turns the stage's cameras and drawables into a finished picture, in the window or in an
 * off-screen target. Draw is the common path: it picks the cameras, gathers one draw list for
 * each, draws the passes in order of depth, applies the finishing and then calls the overlay
 * painter. The finishing values are shared state that shaders read through SetFinishing, so they
 * have to be set and reset at the right moments around the passes. DrawSubtree and Photograph
 * bypass the cameras and draw one object's drawables with matrices of their own.
 */
#include "engine/render/frame.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/finishing.h"
#include "engine/render/gpu/painter.h"
#include "engine/render/mesh.h"
#include "engine/render/scenery.h"
#include "engine/render/stage.h"
#include "engine/scene/device.h"

namespace render {

using engine::Mat4;
using engine::Object;
using engine::Vec3;
using engine::Vec4;
using Kind = gl::Target::Kind;

namespace {

/// Multisampling would double the time of a software rasteriser. It blurs edges instead, and only at the highest
/// setting.
constexpr int SoftenEdgesFromHeight = 1080;

constexpr float Vignette = 0.07f;  ///< How much darker the corners are than the middle.

FrameStatistics lastFrame;

/// Grey share, vignette strength, and 2 / the size in pixels of the target that the finishing applies to.
Vec4 finishing{0, 0, 1, 1};

struct Targets {
    std::unique_ptr<gl::Target> Picture, Multisampled, Captured;

    static Targets& Get() {
        static Targets* const targets = new Targets();  // Never destroyed, as the painter is not.
        return *targets;
    }
};

// Keeps a target until another size is asked for, which destroys the old one and ends references
// to it. The kind is not compared, so each slot must be used with one kind only.
const gl::Target& Sized(std::unique_ptr<gl::Target>& target, int width, int height, Kind kind) {
    if (!target || target->Width != width || target->Height != height)
        target = std::make_unique<gl::Target>(width, height, kind);
    return *target;
}

/// The cameras whose work can be seen, in the order in which they draw.
std::vector<Camera*> DrawingCameras() {
    std::vector<Camera*> cameras = Stage::Get().Cameras;
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    // Drops whatever the main camera's clearing would paint over. Sorted as Sky 0, Depth 1, Sky 2,
    // Depth 3, only the last two remain. Without a Sky camera all of them stay.
    if (const auto main = Camera::Main()) cameras.erase(cameras.begin(), std::ranges::find(cameras, main.Get()));
    return cameras;
}

DrawList Gather(const Camera& camera, float aspect) {
    DrawList list{camera.ViewFor(aspect)};
    // Takes what lies on layers that this camera does not show. Its lights and grey share still
    // count below, while its meshes, sprites and places are dropped.
    DrawList unseen{list.From};
    for (Drawable* drawable : Stage::Get().Drawables) {
        if (drawable->Owner().GetInParents<DrawnApart>()) continue;
        drawable->AddTo(drawable->Owner().Layer().Overlaps(camera.Layers) ? list : unseen);
    }
    // Light falls on every layer.
    for (const DrawList* part : {&unseen, &list}) {
        // The visible list comes last, so its scenery's light replaces that of unseen scenery.
        if (!part->Places.empty()) list.Light = part->Places.front()->Light;
    }
    list.Lights.insert(list.Lights.end(), unseen.Lights.begin(), unseen.Lights.end());
    list.BakedLights.insert(list.BakedLights.end(), unseen.BakedLights.begin(), unseen.BakedLights.end());
    list.Grey = std::max(list.Grey, unseen.Grey);
    return list;
}

void DrawPass(const Camera& camera, DrawList& list, const std::function<void()>& activateTarget) {
    for (Scenery* place : list.Places) place->Baked();  // A first bake changes the target.
    activateTarget();
    // Only depth is cleared between cameras, so a later camera covers the earlier picture without
    // being hidden by its geometry.
    gl::ClearDepth();
    Painter& painter = Painter::Get();
    painter.DrawSolids(list);
    if (camera.Clear == CameraClear::Sky) painter.DrawSky(list);
    if (const WorldPainter& paint = Stage::Get().InWorld) paint(list.From.WorldToClip, camera.Layers);
    // The world painter may have left a scissor behind, which would cut off the translucent
    // things.
    gl::ClearScissor();
    painter.DrawTranslucent(list);
}

void DrawCameras(const std::vector<Camera*>& cameras, std::vector<DrawList>& lists,
                 const std::function<void()>& activateTarget) {
    activateTarget();
    gl::ClearColor({0, 0, 0, 1});
    for (size_t i = 0; i < cameras.size(); ++i) DrawPass(*cameras[i], lists[i], activateTarget);
}

void Draw(int width, int height, const std::function<void()>& activateOutput) {
    gl::ClearScissor();
    // Discards what was counted since the last frame, so that the call after the cameras returns
    // this frame's share alone.
    gl::TakeDrawCounts();
    if (const std::vector<Camera*> cameras = DrawingCameras(); cameras.empty()) {
        activateOutput();
        gl::ClearColor({0, 0, 0, 1});
    } else {
        const int mostRows = engine::Device::Get().MaxRenderHeight, rows = std::min(height, mostRows);
        // A 1920 x 1080 output limited to 720 rows gets 1920 * 720 / 1080 = 1280 columns. The
        // minimum of 1 keeps the target valid when the output is very narrow.
        const int columns = std::max(width * rows / height, 1);
        std::vector<DrawList> lists;
        float grey = 0;
        // All lists are gathered before anything is drawn, because the strongest grey of any
        // camera applies to the whole picture.
        for (const Camera* camera : cameras) {
            lists.push_back(Gather(*camera, float(columns) / float(rows)));
            grey = std::max(grey, lists.back().Grey);
        }
        const bool software = gl::IsSoftware(), soften = software && mostRows >= SoftenEdgesFromHeight;
        const Vec4 finished(grey, Vignette, 2.f / float(width), 2.f / float(height));
        // A graphics card takes the other branch even at full size, since its picture is
        // multisampled and has to be resolved.
        if (software && !soften && rows == height) {
            // Drawn straight into the output, and finished fragment by fragment.
            finishing = finished;
            DrawCameras(cameras, lists, activateOutput);
        } else {
            const gl::Target& picture = Sized(Targets::Get().Picture, columns, rows, Kind::Color);
            const gl::Target& target =
                software ? picture : Sized(Targets::Get().Multisampled, columns, rows, Kind::Multisampled);
            DrawCameras(cameras, lists, [&] { target.Activate(); });
            if (&target != &picture) target.ResolveTo(picture);
            activateOutput();
            // Set only now: while the cameras drew into the target the neutral value held, so
            // their fragments were not finished already.
            finishing = finished;
            Painter::Get().Finish(picture, soften);
        }
        // Back to neutral, so that the overlay is neither greyed nor darkened by programs that use
        // the finishing.
        finishing = {0, 0, 1, 1};
    }
    const gl::DrawCounts counts = gl::TakeDrawCounts();
    // The two structs list their members in opposite order, so the counts are passed by name.
    lastFrame = {counts.Triangles, counts.DrawCalls};
    if (const OverlayPainter& paint = Stage::Get().Overlay) paint(width, height);
    gl::ClearScissor();
}

/// Halves the size, and divides the colours by the alpha that they were blended with.
Image Reduced(const Image& large) {
    Image image(large.Width / 2, large.Height / 2);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            engine::Vec4 sum;
            for (int i = 0; i < 4; ++i) {
                const Image::Pixel& pixel = large.At(2 * x + i % 2, 2 * y + i / 2);
                sum += engine::Vec4(pixel.R, pixel.G, pixel.B, pixel.A);
            }
            // One opaque red pixel beside three clear ones sums to (255, 0, 0, 255): the colour
            // becomes 255 / 255 = 1 and the alpha 255 / 1020 = 0.25. Dividing by 4 instead would
            // darken the edges. Fully clear blocks are skipped to avoid dividing by zero.
            if (sum.a > 0) image.Set(x, y, {Vec3(sum) / sum.a, sum.a / (4 * 255)});
        }
    }
    return image;
}

Bounds WorldExtentOfMeshes(Object& subject) {
    Bounds extent;
    for (const auto& mesh : subject.GetAllInChildren<Mesh>()) {
        // Measures each vertex in the world, so the extent stays tight for rotated objects. It
        // remains empty when there are no vertices.
        for (const Vertex& vertex : mesh->Built().Vertices) extent.Add(mesh->Owner().ToWorld(vertex.Position));
    }
    return extent;
}

}  // namespace

void DrawFrame(int width, int height) {
    // A height of zero would make Draw divide by zero.
    if (width > 0 && height > 0) Draw(width, height, [&] { gl::ActivateWindow(width, height); });
}

Image CaptureFrame(int width, int height) {
    OpenDevice();
    const gl::Target& output = Sized(Targets::Get().Captured, width, height, Kind::Color);
    Draw(width, height, [&] { output.Activate(); });
    Image image = output.Read();
    // Blending can leave any alpha in the target, but a captured frame has to be opaque.
    for (Image::Pixel& pixel : image.Pixels) pixel.A = 255;
    return image;
}

const std::string& FinishingShader() {
    // `reach` is 0 in the middle, 1 halfway along an edge and 2 in a corner. Squared and times a
    // strength of 0.07, that takes 7% of the light at the edge's middle and 28% in the corner.
    static const std::string source = R"(
uniform vec4 uFinishing;  // Grey share, vignette strength, and 2 / the target's size in pixels.
vec3 Finished(vec3 color) {
    vec2 fromMiddle = gl_FragCoord.xy * uFinishing.zw - 1.0;
    float reach = dot(fromMiddle, fromMiddle);
    color = min(color, 1.0);  // As the target would hold it.
    return mix(color, vec3(dot(color, vec3(0.3, 0.59, 0.11))), uFinishing.x) * (1.0 - uFinishing.y * reach * reach);
}
)";
    return source;
}

void SetFinishing(gl::Program& program) {
    // Acts on the program in use, so call Use() first.
    program.Set("uFinishing", finishing);
}

void DrawOffscreen(int width, int height) {
    OpenDevice();
    const gl::Target& output = Sized(Targets::Get().Captured, width, height, Kind::Color);
    Draw(width, height, [&] { output.Activate(); });
    gl::Finish();
}

bool WarmUp() {
    // Without a device this returns false and does not open one.
    return IsDeviceOpen() && Painter::Get().WarmUp();
}

FrameStatistics LastFrame() {
    return lastFrame;
}

void SetOverlayPainter(OverlayPainter painter) {
    Stage::Get().Overlay = std::move(painter);
}

void SetWorldPainter(WorldPainter painter) {
    Stage::Get().InWorld = std::move(painter);
}

void DrawSubtree(Object& root, const Mat4& worldToEye, const Mat4& projection) {
    // Gather is not involved, so neither layers nor DrawnApart hold anything back here, and the
    // list keeps its default light.
    DrawList list{View(worldToEye, projection)};
    for (const auto& drawable : root.GetAllInChildren<Drawable>()) {
        if (drawable->IsLive()) drawable->AddTo(list);
    }
    // Leaves before the depth buffer is touched when there is nothing to draw.
    if (list.Meshes.empty() && list.Sprites.empty()) return;
    Painter& painter = Painter::Get();
    gl::ClearDepth();
    painter.DrawSolids(list);
    painter.DrawTranslucent(list);
}

Image Photograph(Object& subject, int width, int height) {
    constexpr float Margin = 1.04f;
    const Bounds extent = WorldExtentOfMeshes(subject);
    if (extent.IsEmpty()) return Image(width, height);
    const float aspect = float(width) / float(height);
    // A subject 4 wide and 1 high at aspect 2 needs max(1, 4 / 2) / 2 * 1.04 = 1.04, which makes
    // the half width 2.08 and leaves a small margin beside it.
    const float halfHeight = std::max(extent.Size().y, extent.Size().x / aspect) / 2 * Margin;
    const float depth = extent.Radius() * 2;

    OpenDevice();
    // Twice the size each way gives Reduced four samples for a pixel. Clearing to zero alpha lets
    // the alpha record how much of each is covered.
    const gl::Target film(2 * width, 2 * height);
    film.Activate();
    gl::ClearScissor();
    gl::ClearColor({});
    // The eye sits at the subject's centre, so the near plane is negative to take in the half
    // behind it.
    DrawSubtree(subject, glm::translate(Mat4(1), -extent.Centre()),
                glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, -depth, depth));
    return Reduced(film.Read());
}

}  // namespace render
