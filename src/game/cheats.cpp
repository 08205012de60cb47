#include "game/cheats.h"

#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "data/tables/quest.h"
#include "data/tables/scenario.h"
#include "game/game_manager.h"
#include "game/hub/quest_rows.h"
#include "game/save/game_data.h"

namespace cheats {
namespace {

bool StageExists(int stageIdx) {
    return ScenarioTable().Scenario_Stage.Find(stageIdx) != nullptr;
}

void Complete(int questIdx) {
    cQuestRecord& record = GameManager::instance().GameData.QuestRecord.at(questIdx);
    record.Count = record.MaxCount;
}

}  // namespace

void ClearStages(int count) {
    GameManager& hub = GameManager::instance();
    for (int stage = 1; stage <= count && StageExists(stage); ++stage) {
        hub.EnableStageQuest(stage);
        hub.UAT_StageClearCount(stage, 0);
        hub.ClearStage(stage);
    }
}

void ClearDefenseStages(int count) {
    GameManager& hub = GameManager::instance();
    hub.curModeType = eModeType::MT_Defense;
    for (int number = 1; number <= count && StageExists(cGameData::DefenseStageBase + number); ++number) {
        hub.EnableDefenseQuest(cGameData::DefenseStageBase + number);
        hub.ClearStage(cGameData::DefenseStageBase + number);
    }
    hub.curModeType = eModeType::MT_None;
}

void CompleteChapterQuests() {
    const int chapter = GameManager::instance().GameData.MainQuestChapterIdx;
    for (const cMainQuest_Quest* row : QuestTable().MainQuest_Quest.All(chapter)) Complete(row->QuestIDX);
}

void CompleteDailyQuests() {
    for (const cQuest_Attribute* quest : QuestsIn(eQuestCategoryType::QCT_DailyQuest)) Complete(quest->QuestIDX);
}

void MaximizeCharacters() {
    for (auto& [type, character] : GameManager::instance().GameData.CharDic) {
        character.ChangeGrade(character.MaxGrade);
        character.AddExp(std::numeric_limits<int>::max());
    }
}

void MaximizeWeapons() {
    for (auto& [type, weapon] : GameManager::instance().GameData.WeaponDic) {
        while (!weapon.IsMaxGrade()) weapon.GradeUp();
        while (!weapon.IsMaxLevel()) weapon.LevelUp();
    }
}

}  // namespace cheats
