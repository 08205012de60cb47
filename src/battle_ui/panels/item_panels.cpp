/*
 * Fills reward icons and runs the notice panels for item details, a level-up and a first clear
 * reward. Each UI_Init sets its widgets and then calls Open, which keeps the exit delegate and
 * shows the panel. The exit button leads to Close, which runs that delegate before removing the
 * panel. Tapping a reward in the latter two panels opens the item details through Link_Script.
 */
#include "battle_ui/panels/item_panels.h"

#include "battle/director/director.h"
#include "battle/link.h"
#include "data/reward_data.h"
#include "data/tables/item.h"
#include "engine/anim/tween.h"
#include "engine/scene/time.h"
#include "lobby/stage/first_clear_reward_display.h"

REGISTER_COMPONENT(ITEM_ICON_SET_Script)
REGISTER_COMPONENT(ITEM_INFO_UI_Script, BattlePanel)
REGISTER_COMPONENT(GAMECLEAR_LEVELUP_UI_Script, BattlePanel)
REGISTER_COMPONENT(FIRST_CLEAR_REWARD_UI_Script, BattlePanel)

namespace {

constexpr float CountUpSeconds = 2;
constexpr float Button_Block_Time = 2;

void Item_Button_Delegate(eItemType type) {
    Link_Script::i().Item_Info_UI_Panel(type, {});
}

/// The wait overlay of Link_Script::Loading_Rotate.
class LOADING_Script : public engine::Component {
    // One full turn takes two seconds.
    static constexpr float DegreesPerSecond = -180;

    void OnCreate() override { Owner().MoveToLast(); }
    void Update() override { Loading_Img->Rotate({0, 0, DegreesPerSecond * engine::Time::Delta()}); }

    engine::Handle<engine::Object> Loading_Img;
    FIELDS(Loading_Img)
};
REGISTER_COMPONENT(LOADING_Script)

}  // namespace

void ITEM_ICON_SET_Script::Init(eItemType Reward_Item_Type, int Reward_Item_Count, bool Plus_Ani_Check) {
    Owner().SetActive(Reward_Item_Type != eItemType::IT_None);
    // An empty cell stops here, before the item table is asked for a row. The object's own flag is
    // tested, so a cell under a hidden parent is still filled.
    if (!Owner().IsActiveSelf()) return;
    Icon_Img->SetSprite(ItemTable().Item.Get(Reward_Item_Type).ItemImg);

    const auto show = [this](long long amount) { Value_Text->SetText(std::to_string(amount)); };
    // A cell can be filled again while it is still counting, as the totals are after an
    // advertisement. The old count has to end first, or it would go on overwriting the new amount.
    anim::KillTweens(this);
    show(Plus_Ani_Check ? 1 : Reward_Item_Count);
    if (Plus_Ani_Check) anim::CountUp(this, 1, Reward_Item_Count, CountUpSeconds, show);
}

void NoticePanel::Open(Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    OJ_View();
}

void NoticePanel::Close() {
    UI_Exit_Del();
    Remove();
}

void ITEM_INFO_UI_Script::UI_Init(eItemType itemType, Delegate_Void exit) {
    Item_Display->SetData(itemType, 0);
    Open(std::move(exit));
}

void ITEM_INFO_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Exit_Button") Close();
}

void GAMECLEAR_LEVELUP_UI_Script::UI_Init(const PLAYER_LEVELUP_INIT_DATA& data, Delegate_Void exit) {
    // Kept because Button_Up_Event needs the rewards later, when an icon is tapped.
    Player_LevelUp_Data = data;
    Level_Before_Text->SetText(std::to_string(data.Level_Before));
    Level_Now_Text->SetText(std::to_string(data.Level_Now));
    Energy_Before_Text->SetText(std::to_string(data.Energy_Before));
    Energy_Now_Text->SetText(std::to_string(data.Energy_Now));
    // Not every level raises the energy limit, and "30 → 30" would only puzzle.
    Energy_Now_Text->Owner().Parent()->SetActive(data.Energy_Now != data.Energy_Before);
    ShowRewards(Reward_ItemDisplay, data.Reward_Data, {});
    Open(std::move(exit));
}

void GAMECLEAR_LEVELUP_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Exit_Top_Button" || name == "Back_Button") return Close();
    const RewardList& rewards = Player_LevelUp_Data.Reward_Data;
    // A negative index, meaning that the name is no reward icon, becomes a huge size_t, so this
    // one comparison rejects it together with icons past the end.
    if (const size_t icon = RewardIconIndex(name); icon < rewards.size()) Item_Button_Delegate(rewards[icon].ItemType);
}

void FIRST_CLEAR_REWARD_UI_Script::UI_Init(const GAMEPLAY_Script& director, const RewardList& rewards,
                                           Delegate_Void exit) {
    First_Clear_Reward_Display->SetData(director.Now_Stage_Index, rewards, Item_Button_Delegate);
    OpenedAt = engine::Time::Now();
    Open(std::move(exit));
}

void FIRST_CLEAR_REWARD_UI_Script::Button_Up_Event(const std::string& name) {
    // Closing is ignored for the first two seconds: a press at 1.5 s does nothing, one at 2 s
    // closes the panel.
    if (name == "close" && engine::Time::Now() - OpenedAt >= Button_Block_Time) Close();
}
