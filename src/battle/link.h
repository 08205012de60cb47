#pragma once

#include <string>

#include "engine/scene/component.h"

class GAMEPLAY_Script;
class GAMEPLAY_UI_Script;

/// The battle's service object: shared services and the look-up of director and HUD.
class Link_Script : public engine::Component {
public:
    /// Made on first use and kept across scenes.
    static Link_Script& i();

    engine::Handle<GAMEPLAY_Script> GamePlay_Script_Return();
    engine::Handle<GAMEPLAY_UI_Script> GamePlay_UI_Script_Return();
    void Scene_Move(const std::string& Scene_Name);
};
