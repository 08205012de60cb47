#pragma once

#include <string>

#include "engine/scene/component.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

/// A loading panel whose gauge follows the load of a scene, and which enters the scene when the gauge is full.
class SCENE_MOVE_Script : public engine::Component {
public:
    void Panel_Init(const std::string& sceneName);

private:
    enum class SCENE_MOVE_STATE { IDLE, MOVE_SCENE_INIT, MOVE_SCENE };

    void Update() override { Scene_Move_Operation(); }
    void Scene_Move_Operation();
    engine::Routine Move_Scene();
    void Show(float value);

    engine::Handle<ui::Text> Loading_Num_Text;
    engine::Handle<ui::Image> Loading_Gauge_Img;
    FIELDS(Loading_Num_Text, Loading_Gauge_Img)
    METHODS(Panel_Init)

    SCENE_MOVE_STATE Scene_Move_State = SCENE_MOVE_STATE::IDLE;
    std::string Scene_Name;
    float Loading_Value = 0;
};
