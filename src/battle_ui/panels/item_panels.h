#pragma once

#include "battle/panel.h"
#include "data/reward_data.h"
#include "foundation/delegates.h"
#include "lobby/widgets/item_display.h"

class FirstClearRewardDisplay;
class GAMEPLAY_Script;

/// One reward of a clear panel.
class ITEM_ICON_SET_Script : public engine::Component {
public:
    /// IT_None hides the cell. With `Plus_Ani_Check` the amount counts up from 1.
    void Init(eItemType Reward_Item_Type, int Reward_Item_Count, bool Plus_Ani_Check);

private:
    engine::Handle<ui::Image> Icon_Img;
    engine::Handle<ui::Text> Value_Text;
    FIELDS(Icon_Img, Value_Text)
};

/// A panel that only tells of its closing, and then removes itself.
class NoticePanel : public BattlePanel {
protected:
    void Open(Delegate_Void exit);
    void Close();

private:
    Delegate_Void UI_Exit_Del;
};

class ITEM_INFO_UI_Script : public NoticePanel {
public:
    void UI_Init(eItemType itemType, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "Exit_Button"; }

    engine::Handle<ItemDisplay> Item_Display;
    FIELDS(Item_Display)
};

struct PLAYER_LEVELUP_INIT_DATA {
    int Level_Before = 0, Level_Now = 0;
    int Energy_Before = 0, Energy_Now = 0;
    RewardList Reward_Data;  ///< Granted already.
};

class GAMECLEAR_LEVELUP_UI_Script : public NoticePanel {
public:
    void UI_Init(const PLAYER_LEVELUP_INIT_DATA& data, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "Exit_Top_Button"; }

    engine::Handle<ui::Text> Level_Before_Text, Level_Now_Text, Energy_Before_Text, Energy_Now_Text;
    std::vector<engine::Handle<ItemDisplay>> Reward_ItemDisplay;
    FIELDS(Level_Before_Text, Level_Now_Text, Energy_Before_Text, Energy_Now_Text, Reward_ItemDisplay)

    PLAYER_LEVELUP_INIT_DATA Player_LevelUp_Data;
};

/// It cannot be closed in its first two seconds, so that a stray tap does not hide the prize.
class FIRST_CLEAR_REWARD_UI_Script : public NoticePanel {
public:
    void UI_Init(const GAMEPLAY_Script& director, const RewardList& rewards, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "close"; }

    engine::Handle<FirstClearRewardDisplay> First_Clear_Reward_Display;
    FIELDS(First_Clear_Reward_Display)

    double OpenedAt = 0;
};
