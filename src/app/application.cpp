/*
 * Builds the world, opens the profile and starts the outside services in the constructor, then
 * leaves the caller to choose between the title scene and a bare hub.
 */
#include "app/application.h"

#include "engine/host/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "game/save/save_slot.h"
#include "services/sdk_manager.h"

Application::Application(const AppOptions& options) : World(options.World) {
    // The entry check and the lasting keys are handed over before Open, so they are already in
    // force when the profile is opened.
    engine::Preferences::Get().SetEntryCheck(SaveSlot::IsUsable);
    engine::Preferences::Get().SetLastingKeys(SaveSlot::LastingKeys());
    engine::Preferences::Get().Open(options.Profile);
    Outside.Start(options);
}

void Application::ShowTitle() {
    engine::Scenes::Get().Load("First_Scene");
}

void Application::StartWithoutTitle() {
    engine::Instantiate("hub/GameManager");
    GameManager::instance().SetGameState(eGameState::Title);
    GameManager::instance().InitGameData();
    SDKManager::instance().Init({});
}
