/*
 * Moves the loaded game forward in bulk. The stage functions walk the stage numbers upward,
 * enabling each stage's quest before clearing the stage. The others write straight to the records
 * in Saving().GameData, so a game must be loaded first.
 */
#include "game/cheats.h"

#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "data/tables/quest.h"
#include "data/tables/scenario.h"
#include "game/hub/quest_rows.h"
#include "game/play_state.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/stages.h"

namespace cheats {
namespace {

bool StageExists(int stageIdx) {
    return ScenarioTable().Scenario_Stage.Find(stageIdx) != nullptr;
}

void Complete(int questIdx) {
    // at() does not create a record, so the quest must already have one.
    cQuestRecord& record = Saving().GameData.QuestRecord.at(questIdx);
    record.Count = record.MaxCount;
}

}  // namespace

void ClearStages(int count) {
    // The walk ends at the first number missing from the table: asked for 10 with stages 1 to 6
    // present, it clears 6.
    for (int stage = 1; stage <= count && StageExists(stage); ++stage) {
        Stages().EnableStageQuest(stage);
        Reports().UAT_StageClearCount(stage, 0);
        Stages().ClearStage(stage);
    }
}

void ClearDefenseStages(int count) {
    // The mode holds for the whole loop and is MT_None afterwards, whatever it was before.
    PlayState().curModeType = eModeType::MT_Defense;
    for (int number = 1; number <= count && StageExists(cGameData::DefenseStageBase + number); ++number) {
        Stages().EnableDefenseQuest(cGameData::DefenseStageBase + number);
        Stages().ClearStage(cGameData::DefenseStageBase + number);
    }
    PlayState().curModeType = eModeType::MT_None;
}

void CompleteChapterQuests() {
    // Only the chapter that the save has reached is completed, not earlier or later ones.
    const int chapter = Saving().GameData.MainQuestChapterIdx;
    for (const cMainQuest_Quest* row : QuestTable().MainQuest_Quest.All(chapter)) Complete(row->QuestIDX);
}

void CompleteDailyQuests() {
    for (const cQuest_Attribute* quest : QuestsIn(eQuestCategoryType::QCT_DailyQuest)) Complete(quest->QuestIDX);
}

void MaximizeCharacters() {
    for (auto& [type, character] : Saving().GameData.CharDic) {
        character.ChangeGrade(character.MaxGrade);
        character.AddExp(std::numeric_limits<int>::max());
    }
}

void MaximizeWeapons() {
    // Each loop ends only when its test turns true, so GradeUp and LevelUp have to make progress
    // on every call.
    for (auto& [type, weapon] : Saving().GameData.WeaponDic) {
        while (!weapon.IsMaxGrade()) weapon.GradeUp();
        while (!weapon.IsMaxLevel()) weapon.LevelUp();
    }
}

}  // namespace cheats
