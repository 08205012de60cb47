#pragma once

#include "battle/player/aim_drag.h"
#include "battle_ui/panels/speech.h"
#include "data/tables/tutorial_rows.h"

class PLAYER_Script;

/// Stands in for the player during the first stage's tutorial, and only looks around.
class TUTORIAL_PLAYER_Script : public engine::Component {
public:
    void Init(const GAMEPLAY_Script& director);
    void Tutorial_Player_Destroy() { engine::Destroy(Owner()); }

    engine::Handle<engine::Object> Player_Char_OJ;  ///< Turns, and carries the camera.
    bool Angle_Control_Check = false;

private:
    void Update() override;

    FIELDS(Player_Char_OJ)
    AimDrag Drag;
};

/// The places of the first stage's tutorial.
class TUTORIAL_MOVE_Script : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> Player_Pos_OJ;  ///< The first is where the first stage begins.
    FIELDS(Player_Pos_OJ)
};

/// The tutorials inside a battle: lines that a survivor speaks, and frames round parts of the HUD.
class TUTORIAL_SCENARIO_UI_Script : public SpeechPanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, int Tutorial_Statge_IDX, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "Next_Button"; }
    void MakeLookAroundPlayer();
    void ShowNextStep();
    void ShowStep(const cInGameTutorialStepList& step);
    void ShowBattle(bool view) const;
    void ShowGuide(eTutorialActionType action) const;
    void End();

    Object Tutorial_Speech_OJ, Tutorial_DragGuide_OJ, Tutorial_Skill_Button_Guide_OJ, Tutorial_D_WaveUI_Guide_OJ,
        Tutorial_D_GaugeUI_Guide_OJ, Tutorial_D_WeaponUI_Guide_OJ, Tutorial_D_Turret_Guide_OJ, Next_Button_OJ;
    FIELDS(Tutorial_Speech_OJ, Tutorial_DragGuide_OJ, Tutorial_Skill_Button_Guide_OJ, Tutorial_D_WaveUI_Guide_OJ,
           Tutorial_D_GaugeUI_Guide_OJ, Tutorial_D_WeaponUI_Guide_OJ, Tutorial_D_Turret_Guide_OJ, Next_Button_OJ)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<TUTORIAL_MOVE_Script> Tutorial_Move_Script;
    engine::Handle<TUTORIAL_PLAYER_Script> Tutorial_Player_Script;
    std::vector<cInGameTutorialStepList> Tutorial_Step_List;  ///< In the table's order.
    const cInGameTutorialStepList* Tutorial_Step_Script = nullptr;  ///< The step on screen.
    int Tutorial_Order = 1;                                          ///< The order of the step to come.
    /// The first stage's tutorial is only its first step.
    bool Tutorial_Shot_Version_Check = false;
};
