#pragma once

#include "battle/player/aim_drag.h"
#include "battle_ui/panels/speech.h"
#include "data/tables/tutorial.h"

/// Stands in for the player during the first stage's tutorial, and only looks around.
class TUTORIAL_PLAYER_Script : public engine::Component {
public:
    void Init(const GAMEPLAY_Script& director);

    engine::Handle<engine::Object> Player_Char_OJ;  ///< Turns, and carries the camera.
    bool Angle_Control_Check = false;

private:
    void Update() override;

    FIELDS(Player_Char_OJ)
    AimDrag Drag;
};

/// The tutorials inside a battle: lines that a survivor speaks, and frames round parts of the HUD.
class TUTORIAL_SCENARIO_UI_Script : public NoticePanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, int tutorialIndex, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    using Object = engine::Handle<engine::Object>;

    std::string BackKeyButton() const override { return "Next_Button"; }
    void MakeLookAroundPlayer();
    void ShowNextStep();
    void ShowBattle(bool view) const;
    void ShowGuide(eTutorialActionType action) const;
    void End();

    engine::Handle<SpeechBoxes> Tutorial_Speech_OJ;
    Object Tutorial_DragGuide_OJ, Tutorial_Skill_Button_Guide_OJ, Tutorial_D_WaveUI_Guide_OJ,
        Tutorial_D_GaugeUI_Guide_OJ;
    Object Tutorial_D_WeaponUI_Guide_OJ, Tutorial_D_Turret_Guide_OJ;
    FIELDS(Tutorial_Speech_OJ, Tutorial_DragGuide_OJ, Tutorial_Skill_Button_Guide_OJ, Tutorial_D_WaveUI_Guide_OJ,
           Tutorial_D_GaugeUI_Guide_OJ, Tutorial_D_WeaponUI_Guide_OJ, Tutorial_D_Turret_Guide_OJ)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<TUTORIAL_PLAYER_Script> Tutorial_Player_Script;
    std::vector<cInGameTutorialStepList> Tutorial_Step_List;
    size_t Tutorial_Order = 0;  ///< How many steps have been shown.
};
