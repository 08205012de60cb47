/*
 * Declares two pause panels with settings and a give-up question for a weapon trial. PausePanel
 * handles the opening, the buttons and the settings, and leaves to ShowStage what depends on the
 * kind of stage. UI_Init must come before any button event, since it sets the director and the
 * delegate that the handlers use.
 */
#pragma once

#include "battle/panel.h"
#include "enemies/director_types.h"
#include "foundation/delegates.h"

class GAMEPLAY_Script;
class Localizer;
class QuestDisplay;

namespace ui {
class Gauge;
}

/// What both pause panels have. The sound switches act at once, but only "continue" stores them and the sensitivity.
class PausePanel : public BattlePanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
    void Button_Up_Event(const std::string& name) override;

protected:
    // Called once by UI_Init, before the panel comes into view; what it shows is not refreshed
    // afterwards.
    virtual void ShowStage(const GAMEPLAY_Script& director) = 0;

private:
    std::string BackKeyButton() const override { return "Exit_Top_Button"; }
    void ShowSwitches(bool music, bool effects) const;
    void Bgm_Sound_Button_Init(bool on) const;
    void Eff_Sound_Button_Init(bool on) const;
    void Option_Data_Setting() const;
    void Option_Data_Save() const;
    void Exit(GAMEPLAY_OPTION_EXIT exit);

    engine::Handle<ui::Gauge> Control_Slider;
    // After UI_Init one image of each on/off pair is active. The "on" image is what
    // Option_Data_Setting reads as the state of its switch.
    engine::Handle<engine::Object> Bgm_On_Active_Img, Bgm_Off_Active_Img, Effect_On_Active_Img, Effect_Off_Active_Img;
    FIELDS(Control_Slider, Bgm_On_Active_Img, Bgm_Off_Active_Img, Effect_On_Active_Img, Effect_Off_Active_Img)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    Delegate_Object UI_Exit_Del;
};

class OPTION_UI_Script : public PausePanel {
    void ShowStage(const GAMEPLAY_Script& director) override;

    // Each display takes the entry of the director's Quest_Index at the same position.
    std::array<engine::Handle<QuestDisplay>, 3> Quest_Display;
    FIELDS(Quest_Display)
};

class DEFENCE_OPTION_UI_Script : public PausePanel {
    void ShowStage(const GAMEPLAY_Script& director) override;

    engine::Handle<Localizer> Stage_Text, Wave_Text;
    FIELDS(Stage_Text, Wave_Text)
};

/// Stands in for the pause panel in a weapon trial.
class EXPERIENCE_GIVEUP_UI_Script : public BattlePanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "Exit_Top_Button"; }
    void Destroy_OJ(EXPERIENCE_GIVEUP_EXIT exit);

    Delegate_Object UI_Exit_Del;
};
