/*
 * Keeps at most one scene request, which Advance carries out, reading the recipe anew on each try.
 * A try that finds Progress below 0.9 stops after the read; a later one swaps the scenes. Replaced
 * and unreadable requests end as Dropped.
 */
#include "engine/scene/scenes.h"

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/recipe.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

constexpr float ReadyProgress = 0.9f;

}  // namespace

bool Scenes::Exists(std::string_view name) {
    return content::Exists(fmt::format("scenes/{}.yaml", name));
}

void Scenes::Load(std::string name) {
    // At 0.9 already, the request passes the test in Advance on its first try.
    LoadAsync(std::move(name))->Progress = ReadyProgress;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string name) {
    if (Pending) Pending->Dropped = true;
    return Pending = std::make_shared<SceneLoad>(SceneLoad{std::move(name)});
}

void Scenes::Advance() {
    if (!Pending) return;
    const std::shared_ptr<SceneLoad> load = Pending;
    try {
        const Node recipe = content::LoadRecipe("scenes", load->Name, {}, "templates");
        if (std::exchange(load->Progress, ReadyProgress) < ReadyProgress || !load->AllowActivation) return;
        // Cleared first, so that a scene requested by a callback during the change stays pending.
        Pending.reset();
        SystemOf<Lifecycle>().DestroyScene();
        CurrentName = load->Name;
        InstantiateScene(recipe);
    } catch (const ContentError& error) {
        LogError("{}", error.what());
        load->Dropped = true;
        if (Pending == load) Pending.reset();
        return;
    }
    load->Progress = 1;
    load->Done = true;
    Loaded(load->Name);
}

}  // namespace engine
