// Renders each scene of content/stills to a texture of the same name: banners and backdrops.

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/recipe.h"
#include "engine/render/frame.h"
#include "engine/scene/device.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace {

/// Long enough for figures to get into their stride.
constexpr float SettlingTime = 1.5f;

void Render(const std::string& name) {
    const engine::Node still = engine::content::LoadRecipe("stills", name, {}, "templates");
    still.AllowOnly({"size", "children"});
    const glm::ivec2 size(still.Require("size").As<engine::Vec2>());

    engine::World world;
    engine::Device::Get().ScreenSize = size;
    for (const engine::Node& object : still["children"].Items()) engine::InstantiateRecipe(object);
    world.StepFor(SettlingTime);
    render::SavePng(render::CaptureFrame(size.x, size.y),
                    fmt::format("{}/textures/{}.png", engine::content::GeneratedRoot(), name));
}

}  // namespace

int main() {
    try {
        for (const std::string& name : engine::content::List("stills", ".yaml")) Render(name);
    } catch (const std::exception& fault) {
        engine::LogError("{}", fault.what());
    }
    return engine::LoggedErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
