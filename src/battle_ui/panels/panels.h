#pragma once

#include <vector>

#include "battle/director/director_types.h"
#include "engine/scene/component.h"
#include "foundation/delegates.h"

class GAMEPLAY_Script;
namespace nDataTables {
struct cStage_EventScene;
}

// The panels that the director opens. Each reports its closing once, with its exit code if it has any.

class PLAYER_SPEECH_UI_Script : public engine::Component {
public:
    void UI_Init(std::vector<const cStage_EventScene*> lines, Delegate_Void exit);
};

class TUTORIAL_SCENARIO_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, int tutorialIndex, Delegate_Void exit);
};

class OPTION_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
};

class DEFENCE_OPTION_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
};

class EXPERIENCE_GIVEUP_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
};

class GAMECLEAR_SCENARIO_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
};

class DEFENCE_GAMECLEAR_UI_Script : public engine::Component {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
};

class EXPERIENCE_RESULT_UI_Script : public engine::Component {
public:
    void UI_Init(Delegate_Object exit);
    void Step_1_View();
    void Step_2_View();
};

class GAMEOVER_UI_Script : public engine::Component {
public:
    void GameOver_Init(GAMEOVER_TYPE type, Delegate_Object exit);
    void Step_1_View();
    void Step_2_View();
};

class DEFENCE_GAMEOVER_UI_Script : public engine::Component {
public:
    void UI_Init(Delegate_Object exit);
    void Step_1_View();
    void Step_2_View();
};

class ITEM_INFO_UI_Script : public engine::Component {
public:
    void UI_Init(eItemType itemType, Delegate_Void exit);
};
