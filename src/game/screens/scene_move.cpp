/*
 * Fills a loading gauge while a scene loads, then lets the scene in. Panel_Init arms the state,
 * the next Update starts Move_Scene, and that routine moves the gauge through Show until it is
 * full.
 */
#include "game/screens/scene_move.h"

#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REGISTER_COMPONENT(SCENE_MOVE_Script)

namespace {

constexpr float LoadedProgress = 0.9f;

}  // namespace

void SCENE_MOVE_Script::Panel_Init(const std::string& sceneName) {
    Scene_Move_State = SCENE_MOVE_STATE::MOVE_SCENE_INIT;
    Scene_Name = sceneName;
    // Move_Scene starts from Loading_Value, so a value left at 1 would skip its loop.
    Show(0);
    Owner().MoveToLast();
}

void SCENE_MOVE_Script::Scene_Move_Operation() {
    if (Scene_Move_State != SCENE_MOVE_STATE::MOVE_SCENE_INIT) return;
    // Leaving MOVE_SCENE_INIT keeps later frames from starting a second load.
    Scene_Move_State = SCENE_MOVE_STATE::MOVE_SCENE;
    Run(Move_Scene());
}

engine::Routine SCENE_MOVE_Script::Move_Scene() {
    const std::shared_ptr<engine::SceneLoad> load = engine::Scenes::Get().LoadAsync(Scene_Name);
    load->AllowActivation = false;
    float elapsed = 0;
    while (Loading_Value < 1) {
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
        const float goal = load->Progress >= LoadedProgress ? 1 : load->Progress;
        Show(std::lerp(Loading_Value, goal, std::min(elapsed, 1.f)));
        // Restarts the easing, so the next rise in progress is also approached gradually.
        if (Loading_Value >= goal) elapsed = 0;
    }
    load->AllowActivation = true;
}

void SCENE_MOVE_Script::Show(float value) {
    Loading_Value = value;
    Loading_Num_Text->SetText(std::to_string(static_cast<int>(value * 100)) + "%");
    Loading_Gauge_Img->Fill = value;
}
