// What a frame costs, and the check of everything that is drawn.

#include "engine/core/content_files.h"
#include "engine/render/frame.h"
#include "engine/render/model.h"
#include "engine/render/surfaces.h"
#include "kdtool/check.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

render::FrameStatistics MeasureFrame(const Session& session) {
    // The counts depend on the screen's shape alone, and a small picture is quickly drawn.
    constexpr int Height = 90;
    render::CaptureFrame(int(Height * session.ScreenSize.x / session.ScreenSize.y), Height);
    return render::LastFrame();
}

/// A file of parts, or one with parameters, is checked through the models that use it.
void CheckModels() {
    for (const std::string& name : engine::content::List("models", ".yaml")) {
        Inspect([&] {
            const engine::Node file = engine::content::Load("models/" + name + ".yaml");
            if (!file.Has("params")) render::LoadModel(name);
        });
    }
    for (const render::Surface& surface : render::Surfaces()) Inspect([&] { surface.Paint(); });
}

const Register<Value> values{
    {"triangles", "", "How many the cameras draw now",
     [](Session& s, const Words&) { return fmt::to_string(MeasureFrame(s).Triangles); }},
    {"draw_calls", "", "How many the cameras need now",
     [](Session& s, const Words&) { return fmt::to_string(MeasureFrame(s).DrawCalls); }},
};

const Register<Check> checks{{"models", CheckModels}};

}  // namespace
}  // namespace kdtool
