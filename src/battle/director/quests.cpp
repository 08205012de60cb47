/*
 * Ties a battle to the quest book: it listens for cleared quests, enables the stage's missions and
 * records which of them had been received. Quest_Init(true) drops old listeners and subscribes
 * afresh, then enables and notes missions for scenario and defense battles; Quest_Init(false) only
 * detaches and disables. Cleared categories become flags for the main menu, while cleared stage
 * missions go to the battle UI.
 */
#include "data/enums/quests.h"
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "data/enums/modes.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/stages.h"
#include "net/battle_mode.h"

namespace {

constexpr int FirstClearOrder = 3;

bool IsReceived(int questIndex) {
    return Saving().GameData.QuestRecord.at(questIndex).isReceived;
}

bool HasMissions() {
    return BattleMode() == eModeType::MT_Scenario || IsDefenseBattle();
}

}  // namespace

int GAMEPLAY_Script::StageIndex() const {
    return IsDefenseBattle() ? Now_Defence_Index : Now_Stage_Index;
}

/// An online battle begins again after each reconnection, and still listens only once.
void GAMEPLAY_Script::Quest_Init(bool begin) {
    // Both listeners capture this, so they are dropped ahead of the early returns; calling with
    // begin false is enough to detach the director.
    QuestBook().OnClearQuest.Unsubscribe(this);
    QuestBook().OnClearStageQuest.Unsubscribe(this);
    if (!begin) {
        if (HasMissions()) Stages().DisableStageQuest(StageIndex());
        return;
    }

    QuestBook().OnClearQuest.Subscribe(
        this, [this](eQuestCategoryType category) { MainMenu_Quest_Clear_Delegate(category); });
    // Battles without missions keep the category listener alone.
    if (!HasMissions()) return;
    EnableMissions();
    NoteMissions();
    QuestBook().OnClearStageQuest.Subscribe(this,
                                            [this](int quest) { GamePlay_UI_Script->Quest_Clear_Delegate(quest); });
}

void GAMEPLAY_Script::EnableMissions() {
    if (BattleMode() == eModeType::MT_Scenario) Stages().EnableStageQuest(Now_Stage_Index);
    if (IsDefenseBattle()) Stages().EnableDefenseQuest(Now_Defence_Index);
}

/// Keeps what had been received before this battle, for the clear panel to compare with.
void GAMEPLAY_Script::NoteMissions() {
    // Defense has a single quest, so only slot 0 is filled there. Slot 0 must exist in both modes,
    // because it is read after the loop.
    const int count = IsDefenseBattle() ? 1 : static_cast<int>(Quest_Index.size());
    for (int order = 0; order < count; ++order) {
        Quest_Index[order] = IsDefenseBattle() ? GameQuests::GetDefenseQuestIdx(Now_Defence_Index)
                                               : GameQuests::GetStageQuestIdx(Now_Stage_Index, order);
        Quest_Before_Complete_Check[order] = IsReceived(Quest_Index[order]);
    }
    First_Scenario_Clear_Check = Quest_Before_Complete_Check[0];
    if (!Stage_Clear_UseFirstClearReward) return;
    Quest_First_Reward_Index = GameQuests::GetStageQuestIdx(Now_Stage_Index, FirstClearOrder);
    Quest_Before_Complete_First_Reward_Check = IsReceived(Quest_First_Reward_Index);
}

void GAMEPLAY_Script::MainMenu_Quest_Clear_Delegate(eQuestCategoryType category) {
    using enum eQuestCategoryType;
    // The |= keeps a raised flag raised, so a later clear in another category does not lower it.
    MainMenu_Quest_1_Clear |= category == QCT_MainQuest;
    MainMenu_Quest_2_Clear |= category == QCT_DailyQuest;
    MainMenu_Quest_3_Clear |= category == QCT_Achievement;
    MainMenu_Quest_4_Clear |= category == QCT_Free_TrophyPass || category == QCT_Paid_TrophyPass;
    // Matched by name prefix, so an enumerator added with this beginning counts without a change
    // here.
    MainMenu_Quest_5_Clear |= engine::EnumName(category).starts_with("QCT_EventQuest");
    MainMenu_Quest_6_Clear |= engine::EnumName(category).starts_with("QCT_StepPackage");
}
