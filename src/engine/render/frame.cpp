#include "engine/render/frame.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/gpu/painter.h"
#include "engine/render/mesh.h"
#include "engine/render/scenery.h"
#include "engine/render/stage.h"
#include "engine/scene/device.h"

namespace render {

using engine::Mat4;
using engine::Object;
using engine::Vec3;
using Kind = gl::Target::Kind;

namespace {

/// Multisampling would double the time of a software rasteriser. It blurs edges instead, and only at the highest
/// setting.
constexpr int SoftenEdgesFromHeight = 1080;

FrameStatistics lastFrame;

struct Targets {
    std::unique_ptr<gl::Target> Picture, Multisampled, Captured;

    static Targets& Get() {
        static Targets* const targets = new Targets();  // Never destroyed, as the painter is not.
        return *targets;
    }
};

const gl::Target& Sized(std::unique_ptr<gl::Target>& target, int width, int height, Kind kind) {
    if (!target || target->Width != width || target->Height != height)
        target = std::make_unique<gl::Target>(width, height, kind);
    return *target;
}

/// The cameras whose work can be seen, in the order in which they draw.
std::vector<Camera*> DrawingCameras() {
    std::vector<Camera*> cameras = Stage::Get().Cameras;
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    if (const auto main = Camera::Main()) cameras.erase(cameras.begin(), std::ranges::find(cameras, main.Get()));
    return cameras;
}

DrawList Gather(const Camera& camera, float aspect) {
    DrawList list{camera.ViewFor(aspect)};
    DrawList unseen{list.From};
    for (Drawable* drawable : Stage::Get().Drawables) {
        if (drawable->Owner().GetInParents<DrawnApart>()) continue;
        drawable->AddTo(drawable->Owner().Layer().Overlaps(camera.Layers) ? list : unseen);
    }
    // Light falls on every layer.
    for (const DrawList* part : {&unseen, &list}) {
        if (!part->Places.empty()) list.Light = part->Places.front()->Light;
    }
    list.Lights.insert(list.Lights.end(), unseen.Lights.begin(), unseen.Lights.end());
    list.BakedLights.insert(list.BakedLights.end(), unseen.BakedLights.begin(), unseen.BakedLights.end());
    list.Grey = std::max(list.Grey, unseen.Grey);
    return list;
}

void DrawPass(const Camera& camera, DrawList& list, const gl::Target& target) {
    for (Scenery* place : list.Places) place->Baked();
    target.Activate();
    gl::ClearDepth();
    Painter& painter = Painter::Get();
    painter.DrawSolids(list);
    if (camera.Clear == CameraClear::Sky) painter.DrawSky(list);
    if (const WorldPainter& paint = Stage::Get().InWorld) paint(list.From.WorldToClip, camera.Layers);
    gl::ClearScissor();
    painter.DrawTranslucent(list);
}

/// Returns how grey the picture is to be shown.
float DrawCameras(const std::vector<Camera*>& cameras, const gl::Target& picture) {
    const bool multisample = !gl::IsSoftware();
    const gl::Target& target =
        multisample ? Sized(Targets::Get().Multisampled, picture.Width, picture.Height, Kind::Multisampled) : picture;
    target.Activate();
    gl::ClearColor({0, 0, 0, 1});
    float grey = 0;
    for (const Camera* camera : cameras) {
        DrawList list = Gather(*camera, float(picture.Width) / float(picture.Height));
        DrawPass(*camera, list, target);
        grey = std::max(grey, list.Grey);
    }
    if (multisample) target.ResolveTo(picture);
    return grey;
}

void Draw(int width, int height, const std::function<void()>& activateOutput) {
    gl::ClearScissor();
    gl::TakeDrawCounts();
    if (const std::vector<Camera*> cameras = DrawingCameras(); cameras.empty()) {
        activateOutput();
        gl::ClearColor({0, 0, 0, 1});
    } else {
        const int mostRows = engine::Device::Get().MaxRenderHeight, rows = std::min(height, mostRows);
        const gl::Target& picture =
            Sized(Targets::Get().Picture, std::max(width * rows / height, 1), rows, Kind::Color);
        const float grey = DrawCameras(cameras, picture);
        activateOutput();
        Painter::Get().Finish(picture, grey, gl::IsSoftware() && mostRows >= SoftenEdgesFromHeight);
    }
    const gl::DrawCounts counts = gl::TakeDrawCounts();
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
            if (sum.a > 0) image.Set(x, y, {Vec3(sum) / sum.a, sum.a / (4 * 255)});
        }
    }
    return image;
}

Bounds WorldExtentOfMeshes(Object& subject) {
    Bounds extent;
    for (const auto& mesh : subject.GetAllInChildren<Mesh>()) {
        for (const Vertex& vertex : mesh->Built().Vertices) extent.Add(mesh->Owner().ToWorld(vertex.Position));
    }
    return extent;
}

}  // namespace

void DrawFrame(int width, int height) {
    if (width > 0 && height > 0) Draw(width, height, [&] { gl::ActivateWindow(width, height); });
}

Image CaptureFrame(int width, int height) {
    OpenDevice();
    const gl::Target& output = Sized(Targets::Get().Captured, width, height, Kind::Color);
    Draw(width, height, [&] { output.Activate(); });
    Image image = output.Read();
    for (Image::Pixel& pixel : image.Pixels) pixel.A = 255;
    return image;
}

bool WarmUp() {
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
    DrawList list{View(worldToEye, projection)};
    for (const auto& drawable : root.GetAllInChildren<Drawable>()) {
        if (drawable->IsLive()) drawable->AddTo(list);
    }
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
    const float halfHeight = std::max(extent.Size().y, extent.Size().x / aspect) / 2 * Margin;
    const float depth = extent.Radius() * 2;

    OpenDevice();
    const gl::Target film(2 * width, 2 * height);
    film.Activate();
    gl::ClearScissor();
    gl::ClearColor({});
    DrawSubtree(subject, glm::translate(Mat4(1), -extent.Centre()),
                glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, -depth, depth));
    return Reduced(film.Read());
}

}  // namespace render
