/*
 * Runs the panels shown after a won scenario or defence stage. Each UI_Init calls
 * ClearPanel::Open, which grants experience and the clear reward and then fills the labels from
 * the save. Totals gathers the clear reward and the quests finished in this run, and has to be
 * complete before ShowClearReward draws it. Once any level-up panel is closed, AfterLevelUp lets
 * the scenario panel offer its first clear reward. The defence panel can grant the clear reward
 * again after an advertisement. Leaving goes through the exit delegate, which receives the chosen
 * GAMECLEAR_EXIT.
 */
#include "battle_ui/panels/clear_panels.h"

#include "battle/director/director.h"
#include "battle/link.h"
#include "data/tables/player.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/text_key.h"
#include "game/covers.h"
#include "game/economy.h"
#include "game/growth.h"
#include "game/save/game_data.h"
#include "game/save/records.h"
#include "game/save/saving.h"
#include "game/tutorials.h"
#include "lobby/widgets/quest_display.h"
#include "lobby/widgets/toast.h"
#include "services/sdk_manager.h"

REGISTER_COMPONENT(GAMECLEAR_SCENARIO_UI_Script, ClearPanel, BattlePanel)
REGISTER_COMPONENT(DEFENCE_GAMECLEAR_UI_Script, ClearPanel, BattlePanel)

namespace {

// The remainder by this base gives the area number to show: area 103 reads as 3, while area 3
// stays 3.
constexpr int DefenseAreaBase = 100;
constexpr float BeforeLevelUpPanel = 0.5f;
constexpr int AdvertisementHint = 7;  ///< Its number among the battle tutorials.
TEXT_KEY(AdvertisementFailedText, "UI", 257);

// Works in floats, so that the fraction is not cut off: 1 of 8 gives 12.5 before formatting. The
// whole must not be 0; the callers check NeedExp for that first.
std::string Percent(int part, int whole) {
    return Link_Script::String_Format(STRING_FORMAT::FLOAT_2,
                                      100.f * static_cast<float>(part) / static_cast<float>(whole));
}

RewardList RewardsOfQuest(int questIndex) {
    return RewardTable().GetRewardList(QuestTable().Quest_Attribute.Get(questIndex).RewardIDX);
}

}  // namespace

void ShowStageNumber(Localizer& label, const cScenario_Stage& stage) {
    label.SetLocalizeParam(stage.AreaIDX % DefenseAreaBase, stage.StageName);
}

void ShowStageNumber(Localizer& label, int stageIndex) {
    ShowStageNumber(label, ScenarioTable().Scenario_Stage.Get(stageIndex));
}

// ---- What both have

void ClearPanel::Open(engine::Handle<GAMEPLAY_Script> director, int stageIndex, eCharacterType character,
                      Delegate_Object exit) {
    GamePlay_Script = director;
    Stage = &ScenarioTable().Scenario_Stage.Get(stageIndex);
    UI_Exit_Del = std::move(exit);
    OJ_View();  // First, so that the panels that follow from the grants lie above it.

    // The grants come before the labels are filled, because ShowPlayer and ShowCharacter read
    // level and experience from the save and are to show the state after the clear.
    GameGrowth& growth = Growth();
    growth.AddPlayerExp(Stage->PlayerExp, [this](int levels, int, const RewardList& rewards) {
        Player_Add_Exp_Callback(levels, rewards);
    });
    growth.AddCharExp(character, Stage->CharacterExp,
                      [this](int levels) { Char_LevelUp_Effect_OJ->SetActive(levels > 0); });
    Economy().AddItems(ClearReward());

    ShowStageNumber(*Stage_Text, *Stage);
    ShowPlayer();
    ShowCharacter(Saving().GameData.CharDic.at(character));
    // Amounts of 0 only reserve the places, as ShowClearReward adds the real ones later. If the
    // clear gives 100 of a kind and a new quest 50 of the same, the total goes 0, 50, 150.
    for (const cRewardData& reward : ClearReward()) Total_Reward_Sum({reward.ItemType, 0});  // These come first.
    for (size_t row = 0; row < Quest_Display.size(); ++row) ShowQuest(row);
    // Must follow the quests: ShowQuest only adds to Totals, and this call is what draws them.
    ShowClearReward(1);
    ShowQuestShortcut();
}

void ClearPanel::Player_Add_Exp_Callback(int levels, const RewardList& rewards) {
    // Without a new level the follow-up runs at once. Otherwise it waits until the level-up panel
    // is closed, so the two panels do not compete. The delayed call holds its own copy of the
    // rewards.
    if (levels <= 0) return AfterLevelUp();
    After(BeforeLevelUpPanel, [this, levels, rewards] { Player_LevelUp_UI_Panel(levels, rewards); });
}

void ClearPanel::Player_LevelUp_UI_Panel(int levels, const RewardList& rewards) {
    // The save already holds the new level, so the old one is found by subtraction: level 12 after
    // a gain of 2 means 10 before. The energy limits are read from those two rows.
    const int level = Saving().GameData.PlayerData.Level;
    const auto energyAt = [](int row) { return PlayerTable().Player_Lv.Get(row).MaxEnergy; };
    Link_Script::i()
        .OpenPanel<GAMECLEAR_LEVELUP_UI_Script>("GAMECLEAR_LEVELUP")
        .UI_Init({level - levels, level, energyAt(level - levels), energyAt(level), rewards},
                 Bound([this] { AfterLevelUp(); }));
}

void ClearPanel::ShowPlayer() const {
    const cPlayerData& player = Saving().GameData.PlayerData;
    // A NeedExp of 0 means that there is no further level. The maximum label then replaces the
    // percentage, which would otherwise divide by 0.
    const bool grows = player.NeedExp != 0;
    Player_Level_Text->SetLocalizeParam(player.Level);
    Player_Exp_Text_OJ->SetActive(grows);
    Player_Exp_Max_Text_OJ->SetActive(!grows);
    if (grows) Player_Exp_Text->SetLocalizeParam(Percent(player.Exp, player.NeedExp), Stage->PlayerExp);
}

void ClearPanel::Total_Reward_Sum(const cRewardData& reward) {
    MergeReward(Totals, reward);
}

void ClearPanel::ShowCharacter(const cCharData& character) const {
    // Character types count from 1 and the images from 0, so type 2 lights image 1.
    for (int i = 0; i < std::ssize(Char_Img_OJ); ++i)
        Char_Img_OJ[i]->SetActive(i + 1 == engine::ToInt(character.CharType));
    const bool grows = character.NeedExp != 0;
    Char_Level_Text->SetLocalizeParam(character.Level);
    Char_Get_Exp_Text_OJ->SetActive(grows);
    Char_Get_Exp_Text->SetLocalizeParam(Stage->CharacterExp);
    Char_Exp_Gauge_Img->Fill = grows ? static_cast<float>(character.Exp) / static_cast<float>(character.NeedExp) : 1;
    Char_Now_Exp_Text->SetText(grows ? Percent(character.Exp, character.NeedExp) + "%" : "(MAX)");
}

RewardList ClearPanel::ClearRewardCells() const {
    const cReward& row = RewardTable().Reward.Get(Stage->ClearRewardIDX);
    return {{row.RewardItem1, row.RewardItem1Count}, {row.RewardItem2, row.RewardItem2Count}};
}

RewardList ClearPanel::ClearReward() const {
    RewardList rewards = ClearRewardCells();
    // Empty entries are dropped for granting and totalling. ClearRewardCells keeps them, because
    // there the position decides the cell.
    std::erase_if(rewards, [](const cRewardData& reward) { return reward.ItemType == eItemType::IT_None; });
    return rewards;
}

// Each call merges one more clear reward into Totals, so it may run only once per grant: with 1 on
// opening and with 2 after the advertisement. For a reward of 50 the second call shows 100 in the
// basic cell and has added 50 twice to the totals. Totals are therefore drawn with factor 1.
void ClearPanel::ShowClearReward(int times) {
    const auto show = [](const auto& cells, const RewardList& rewards, int factor, bool countsUp) {
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cells beyond the end of the list get a default reward instead of being skipped, so
            // that they are set up too.
            const cRewardData reward = i < rewards.size() ? rewards[i] : cRewardData();
            cells[i]->Init(reward.ItemType, reward.Amount * factor, countsUp);
        }
    };
    MergeRewards(Totals, ClearReward());
    show(Basic_Reward_Script, ClearRewardCells(), times, false);
    show(Total_Reward_Script, Totals, 1, true);
}

cRewardData ClearPanel::QuestReward(size_t row) const {
    return RewardsOfQuest(GamePlay_Script->Quest_Index.at(row)).at(0);
}

void ClearPanel::ShowQuest(size_t row) {
    const int quest = GamePlay_Script->Quest_Index.at(row);
    const bool received = Saving().GameData.QuestRecord.at(quest).isReceived;
    // A quest counts as completed now if the save has it as received but it was not complete
    // before this run. Only such a quest adds to the totals; nothing is granted here, the reward
    // is just shown.
    const bool before = GamePlay_Script->Quest_Before_Complete_Check[row], now = received && !before;
    Quest_Display[row]->SetData(quest, {});
    Completion_UI_OJ[row]->SetActive(received);
    Reward_UI_OJ[row]->SetActive(!before);
    Complete_Now_Img_OJ[row]->SetActive(now);
    Quest_Complete_Effect_OJ[row]->SetActive(now);
    Complete_Before_Text_OJ[row]->SetActive(before);
    if (now) Total_Reward_Sum(QuestReward(row));
}

void ClearPanel::ShowQuestShortcut() {
    struct Shortcut {
        bool Completed;
        GAMECLEAR_EXIT Exit;
        int TextKey;
    };
    using enum GAMECLEAR_EXIT;
    const GAMEPLAY_Script& director = *GamePlay_Script;
    const Shortcut shortcuts[] = {
        {director.MainMenu_Quest_1_Clear, QUEST_1, 502}, {director.MainMenu_Quest_2_Clear, QUEST_2, 503},
        {director.MainMenu_Quest_3_Clear, QUEST_3, 504}, {director.MainMenu_Quest_4_Clear, QUEST_4, 507},
        {director.MainMenu_Quest_5_Clear, QUEST_5, 505}, {director.MainMenu_Quest_6_Clear, QUEST_6, 506}};
    // The first completed entry in the order of the list wins, so with quests 2 and 5 both done
    // the button leads to quest 2. With none done the exit state keeps its default, MAINMENU_MOVE.
    const auto first = std::ranges::find(shortcuts, true, &Shortcut::Completed);
    Quest_Success_UI_OJ->SetActive(first != std::end(shortcuts));
    if (first == std::end(shortcuts)) return;
    Quest_MainMenu_Move_State = first->Exit;
    Quest_Success_Info_Text->SetLocalize("UI", first->TextKey);
}

void ClearPanel::Button_Up_Event(const std::string& name) {
    if (name == "Retry_Button") UI_Exit_Del(GAMECLEAR_EXIT::RETRY);
    if (name == "Confirm_Button") UI_Exit_Del(GAMECLEAR_EXIT::MAINMENU_MOVE);
    if (name == "Quest_Menu_Move_Button") UI_Exit_Del(Quest_MainMenu_Move_State);
    Item_Info_Button(name);
}

/// The icons are numbered through the totals, the clear reward and the quests.
void ClearPanel::Item_Info_Button(const std::string& name) const {
    const int icon = RewardIconIndex(name);
    // With four total cells and two basic ones, icons 0 to 3 are totals, 4 and 5 the clear reward,
    // and 6 onwards the quests; icon 7 is the reward of quest row 1. Changing the size of either
    // array shifts the numbers expected in the button names.
    const int firstBasic = std::ssize(Total_Reward_Script), firstQuest = firstBasic + std::ssize(Basic_Reward_Script);
    if (icon < 0) return;
    const cRewardData reward = icon < firstBasic   ? Totals.at(icon)
                               : icon < firstQuest ? ClearRewardCells().at(icon - firstBasic)
                                                   : QuestReward(icon - firstQuest);
    Link_Script::i().Item_Info_UI_Panel(reward.ItemType, {});
}

// ---- Scenario

void GAMECLEAR_SCENARIO_UI_Script::UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit) {
    Open(director, director->Now_Stage_Index, Saving().GameData.PVECharType, std::move(exit));
    Tutorial_OJ->SetActive(director->Tutorial_Stage_1_Result_UI_Check);
}

void GAMECLEAR_SCENARIO_UI_Script::Stage_Clear_UseFirstClearReward_Init() const {
    const GAMEPLAY_Script& director = *GamePlay_Script;
    // Opens only if the director has the first clear reward flagged and the quest behind it was
    // not already complete before this run.
    if (!director.Stage_Clear_UseFirstClearReward || director.Quest_Before_Complete_First_Reward_Check) return;
    Link_Script::i()
        .OpenPanel<FIRST_CLEAR_REWARD_UI_Script>("FIRST_CLEAR_REWARD")
        .UI_Init(director, RewardsOfQuest(director.Quest_First_Reward_Index), {});
}

// ---- Defense

void DEFENCE_GAMECLEAR_UI_Script::UI_Init(engine::Handle<GAMEPLAY_Script> director, Delegate_Object exit) {
    Open(director, director->Now_Defence_Index, Saving().GameData.DEFCharType, std::move(exit));
    const bool hints = director->Tutorial_Defence_Check(AdvertisementHint);
    // The state is set as soon as the hint appears, not when the player closes it.
    if (hints) Tutorials().SetInGameTutoState(AdvertisementHint);
    Tutorial_OJ->SetActive(hints);
    AD_View_Check = false;
    AdditionalReward_Button_OJ->SetActive(true);
    recieved_Button_OJ->SetActive(false);
}

void DEFENCE_GAMECLEAR_UI_Script::Button_Up_Event(const std::string& name) {
    // While an advertisement runs, all buttons are ignored, including those that leave the panel.
    // Only the error and close callbacks clear the flag; receiving the reward does not.
    if (AD_View_Check) return;
    if (name == "AdditionalReward_Button") AD_View_Start();
    if (name == "Tutorial_Button") Tutorial_OJ->SetActive(false);
    ClearPanel::Button_Up_Event(name);
}

void DEFENCE_GAMECLEAR_UI_Script::AD_View_Start() {
    AD_View_Check = true;
    // The reward may be reported after the panel has gone.
    const auto grant = [rewards = ClearReward(), show = Bound([this] { Get_Reward_Callback(); })]() mutable {
        Economy().AddItems(std::exchange(rewards, {}));
        Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_Defense_Reward_AD);
        show();
    };
    SDKManager::instance().ShowRewardAds(grant, Bound([this] { Error_Callback(); }),
                                         Bound([this] { Close_Callback(); }));
}

void DEFENCE_GAMECLEAR_UI_Script::Get_Reward_Callback() {
    AdditionalReward_Button_OJ->SetActive(false);
    recieved_Button_OJ->SetActive(true);
    ShowClearReward(2);
}

void DEFENCE_GAMECLEAR_UI_Script::Error_Callback() {
    // Frees the buttons again, so that the player can retry the advertisement or leave.
    AD_View_Check = false;
    OpenToast("UI", AdvertisementFailedText);
    Covers().SetBlock(false);
}

void DEFENCE_GAMECLEAR_UI_Script::OpenToast(const std::string& file, int key) const {
    ToastPopup->OpenToast(Localize::Format(file, key));
}
