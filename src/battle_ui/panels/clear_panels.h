#pragma once

#include "battle_ui/panels/item_panels.h"
#include "data/enums/characters.h"
#include "data/reward_data.h"
#include "enemies/director_types.h"

class QuestDisplay;
struct cCharData;
class Toast;

namespace nDataTables {
struct cScenario_Stage;
}

/// Fills a label that takes the area and the stage's number. Defense areas are counted from 1 too.
void ShowStageNumber(Localizer& label, const cScenario_Stage& stage);
/// The same for the stage of that index.
void ShowStageNumber(Localizer& label, int stageIndex);

/// The end of a stage that was won. Opening it grants the stage's experience and its clear reward.
class ClearPanel : public BattlePanel {
public:
    void Button_Up_Event(const std::string& name) override;

protected:
    using Object = engine::Handle<engine::Object>;

    void Open(engine::Handle<GAMEPLAY_Script> director, int stageIndex, eCharacterType character, Delegate_Object exit);
    /// Runs when the level-up panel has been closed, or at once when no level was gained.
    virtual void AfterLevelUp() {}
    /// Shows the clear reward, `times` over, and counts it once more in the totals.
    void ShowClearReward(int times);
    /// What the clear grants.
    RewardList ClearReward() const;
    /// Both of the clear reward's items in the order of their cells, either of them perhaps IT_None.
    RewardList ClearRewardCells() const;

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    Object Tutorial_OJ;

private:
    std::string BackKeyButton() const override { return "Confirm_Button"; }
    void Player_Add_Exp_Callback(int levels, const RewardList& rewards);
    void Player_LevelUp_UI_Panel(int levels, const RewardList& rewards);
    void ShowPlayer() const;
    void ShowCharacter(const cCharData& character) const;
    void ShowQuest(size_t row);
    void ShowQuestShortcut();
    cRewardData QuestReward(size_t row) const;
    void Total_Reward_Sum(const cRewardData& reward);
    void Item_Info_Button(const std::string& name) const;

    engine::Handle<Localizer> Stage_Text, Player_Level_Text, Player_Exp_Text, Char_Level_Text, Char_Get_Exp_Text;
    engine::Handle<Localizer> Quest_Success_Info_Text;
    Object Player_Exp_Text_OJ, Player_Exp_Max_Text_OJ, Char_Get_Exp_Text_OJ, Char_LevelUp_Effect_OJ,
        Quest_Success_UI_OJ;
    std::vector<Object> Char_Img_OJ;
    engine::Handle<ui::Image> Char_Exp_Gauge_Img;
    engine::Handle<ui::Text> Char_Now_Exp_Text;
    std::array<engine::Handle<ITEM_ICON_SET_Script>, 4> Total_Reward_Script;
    std::array<engine::Handle<ITEM_ICON_SET_Script>, 2> Basic_Reward_Script;
    // One of each for every quest of the stage.
    std::vector<engine::Handle<QuestDisplay>> Quest_Display;
    std::vector<Object> Completion_UI_OJ, Reward_UI_OJ, Complete_Now_Img_OJ, Complete_Before_Text_OJ,
        Quest_Complete_Effect_OJ;
    FIELDS(Stage_Text, Player_Level_Text, Player_Exp_Text, Player_Exp_Text_OJ, Player_Exp_Max_Text_OJ, Char_Img_OJ,
           Char_Level_Text, Char_Get_Exp_Text, Char_Get_Exp_Text_OJ, Char_Exp_Gauge_Img, Char_Now_Exp_Text,
           Char_LevelUp_Effect_OJ, Total_Reward_Script, Basic_Reward_Script, Quest_Display, Completion_UI_OJ,
           Reward_UI_OJ, Complete_Now_Img_OJ, Complete_Before_Text_OJ, Quest_Complete_Effect_OJ, Quest_Success_UI_OJ,
           Quest_Success_Info_Text, Tutorial_OJ)

    const cScenario_Stage* Stage = nullptr;
    Delegate_Object UI_Exit_Del;
    GAMECLEAR_EXIT Quest_MainMenu_Move_State = GAMECLEAR_EXIT::MAINMENU_MOVE;
    RewardList Totals;  ///< Only the first four kinds are shown.
};

class GAMECLEAR_SCENARIO_UI_Script : public ClearPanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);

private:
    void AfterLevelUp() override { Stage_Clear_UseFirstClearReward_Init(); }
    void Stage_Clear_UseFirstClearReward_Init() const;
};

/// Offers the clear reward a second time, for watching an advertisement.
class DEFENCE_GAMECLEAR_UI_Script : public ClearPanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit);
    void Button_Up_Event(const std::string& name) override;

private:
    void AD_View_Start();
    void Get_Reward_Callback();
    void Error_Callback();
    void Close_Callback() { AD_View_Check = false; }
    void OpenToast(const std::string& file, int key) const;

    Object AdditionalReward_Button_OJ, recieved_Button_OJ;
    engine::Handle<Toast> ToastPopup;
    FIELDS(AdditionalReward_Button_OJ, recieved_Button_OJ, ToastPopup)

    bool AD_View_Check = false;  ///< An advertisement is running.
};
