#pragma once

#include "battle/panel.h"
#include "enemies/director_types.h"
#include "foundation/delegates.h"

class Localizer;

/// A panel that first shows a headline over the slowed battle, then its choices. It stays until the scene ends.
class ResultPanel : public BattlePanel {
public:
    void UI_Init(Delegate_Object exit);
    void Step_1_View() { ShowStep(true); }
    void Step_2_View() { ShowStep(false); }

protected:
    Delegate_Object UI_Exit_Del;

private:
    std::string BackKeyButton() const override { return "Confirm_Button"; }
    void ShowStep(bool first) const;

    engine::Handle<engine::Object> Step_1_OJ, Step_2_OJ;
    FIELDS(Step_1_OJ, Step_2_OJ)
};

class GAMEOVER_UI_Script : public ResultPanel {
public:
    void GameOver_Init(GAMEOVER_TYPE type, Delegate_Object exit);
    void Button_Up_Event(const std::string& name) override;

private:
    engine::Handle<engine::Object> GameOver_Text_OJ, MissionFail_Text_OJ;
    engine::Handle<Localizer> GameOver_Info_Localizer;
    FIELDS(GameOver_Text_OJ, MissionFail_Text_OJ, GameOver_Info_Localizer)
};

class DEFENCE_GAMEOVER_UI_Script : public ResultPanel {
public:
    void Button_Up_Event(const std::string& name) override;
};

/// Ends a weapon trial, won or lost.
class EXPERIENCE_RESULT_UI_Script : public ResultPanel {
public:
    void Button_Up_Event(const std::string& name) override;
};
