#include "app/application.h"

#include "engine/host/preferences.h"
#include "engine/scene/scenes.h"

Application::Application(const AppOptions& options) : World(options.World) {
    engine::Preferences::Get().Open(options.Profile);
}

void Application::ShowTitle() {
    engine::Scenes::Get().Load("First_Scene");
}
