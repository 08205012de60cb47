/*
 * Follows a stage's missions from entry to payout, records clears, and grants area, repeat and
 * sweep rewards. Enabling a mission copies its saved count into tempQuestDic, which holds the
 * running attempt; StageQuestCalc copies back the counts that reached their goal and asks for the
 * rewards. A clear settles the missions first, then disables them, then updates the records that
 * depend on them. MT_Experience skips missions and clears altogether.
 */
#include "game/stages.h"
#include "data/enums/items.h"
#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "data/game_const.h"
#include "data/tables/quest_rows.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/hub/quest_rows.h"
#include "game/quest_book.h"
#include "game/save/counters.h"
#include "game/save/game_data.h"

using enum eModeType;
using enum eRecordDataType;

namespace {

constexpr int StarMissions = 3;  ///< A first-clear reward is one more mission, which gives no star.
constexpr int FirstRepeatStep = 1;

// The flag adds 0 or 1 to the loop bound, giving orders 0 to 2, or 0 to 3 with a first-clear
// reward.
std::vector<int> MissionsOf(int stageIdx) {
    const bool hasFirstClear = ScenarioTable().Scenario_Stage.Get(stageIdx).UseFirstClearReward;
    std::vector<int> missions;
    for (int order = 0; order < StarMissions + hasFirstClear; ++order) {
        missions.push_back(GameQuests::GetStageQuestIdx(stageIdx, order));
    }
    return missions;
}

// Keeps a stage cleared repeatedly from appearing twice in the saved list.
void AddOnce(std::vector<int>& stages, int stageIdx) {
    if (std::ranges::find(stages, stageIdx) == stages.end()) stages.push_back(stageIdx);
}

/// Past the last step the cycle starts again.
void MoveToRepeatStep(cQuestRecord& record, int step) {
    // With steps 1 to 7 in the table, step 8 is not found and leads back to step 1. Count is left
    // alone, so surplus clears carry over.
    const auto& steps = ScenarioTable().Scenario_RepeatReward;
    const cScenario_RepeatReward& row = steps.Get(steps.Find(step) ? step : FirstRepeatStep);
    record.QuestIdx = row.RepeatRewardIDX;
    record.MaxCount = row.NeedActionCount;
}

}  // namespace

// ---- Missions

int GameQuests::GetStageQuestIdx(int stageIdx, int order) {
    // Each stage owns a block of StageQuestRef ids, so an order must stay below that or it runs
    // into the next stage's block.
    return stageIdx * GameConst::StageQuestRef + order;
}

int GameQuests::GetDefenseQuestIdx(int stageIdx) {
    return stageIdx + GameConst::StageQuestRef - 1;
}

int GameManager::GetStageQuestIdx(int stageIdx, int order) {
    return GameQuests::GetStageQuestIdx(stageIdx, order);
}

int GameManager::GetDefenseQuestIdx(int stageIdx) {
    return GameQuests::GetDefenseQuestIdx(stageIdx);
}

void GameStages::EnableStageQuest(int stageIdx) {
    if (Hub.curModeType == MT_Experience) return;
    for (const int mission : MissionsOf(stageIdx)) EnableMission(mission);
}

void GameStages::EnableDefenseQuest(int stageIdx) {
    if (Hub.curModeType != MT_Experience) EnableMission(GameQuests::GetDefenseQuestIdx(stageIdx));
}

void GameStages::EnableMission(int questIdx) {
    // Must come first: the lookup below throws unless the quest already has a record.
    Hub.QuestPart->EnableQuest(Quests().Get(questIdx));
    // A mission that is already being tracked keeps its running count.
    if (tempQuestDic.contains(questIdx)) return;
    const cQuestRecord& record = Hub.GameData.QuestRecord.at(questIdx);
    tempQuestDic[questIdx] = record.Count;
    // Missions cleared in an earlier attempt start out as told, so StageQuestCheck does not
    // announce them again.
    tempQuestClearDic[questIdx] = record.isClear();
}

void GameStages::DisableStageQuest(int stageIdx) {
    if (Hub.curModeType == MT_Experience) return;
    // A defense stage has a single mission, a scenario stage the whole set.
    for (const int mission :
         Hub.curModeType == MT_Defense ? std::vector{GameQuests::GetDefenseQuestIdx(stageIdx)} : MissionsOf(stageIdx)) {
        Hub.QuestPart->DisableQuest(mission);
        tempQuestDic.erase(mission);
        tempQuestClearDic.erase(mission);
    }
}

bool GameStages::StageQuestCheck(int questIdx) {
    // True just once per mission. With a goal of 3, a count of 2 gives false and leaves the flag
    // alone, 3 gives true and sets it, and later calls give false.
    return tempQuestDic.at(questIdx) >= Hub.GameData.QuestRecord.at(questIdx).MaxCount &&
           !std::exchange(tempQuestClearDic[questIdx], true);
}

void GameStages::StageQuestCalc() {
    for (const auto& [questIdx, count] : tempQuestDic) {
        cQuestRecord& record = Hub.GameData.QuestRecord.at(questIdx);
        // An attempt that falls short leaves no trace: with a goal of 10, a count of 7 is not
        // written to the record.
        if (!record.isReceived && count >= record.MaxCount) record.Count = count;
        // Called for unfinished missions too. It must not add or remove tempQuestDic entries,
        // which would upset this loop.
        Hub.ReceiveQuestReward(questIdx);
    }
}

int GameQuests::GetStageQuestClearCnt(int stageIdx) const {
    const auto& records = Hub.GameData.QuestRecord;
    int stars = 0;
    for (int order = 0; order < StarMissions; ++order) {
        const auto mission = records.find(GetStageQuestIdx(stageIdx, order));
        // A star needs the reward to be received, not just the goal reached. A stage without
        // records counts as 0.
        if (mission != records.end() && mission->second.isReceived) ++stars;
    }
    return stars;
}

int GameQuests::GetAreaQuestClearCnt(int areaIdx) const {
    int stars = 0;
    for (const cScenario_Stage& stage : ScenarioTable().Scenario_Stage) {
        // An areaIdx of 0 or less sums over all areas; defense stages are kept out by their index.
        if (stage.StageIDX < cGameData::DefenseStageBase && (areaIdx <= 0 || stage.AreaIDX == areaIdx)) {
            stars += GetStageQuestClearCnt(stage.StageIDX);
        }
    }
    return stars;
}

bool GameQuests::GetDefenseQuestClearCnt(int stageIdx) const {
    // The mission must have a record, since at() throws without one.
    return Hub.GameData.QuestRecord.at(GetDefenseQuestIdx(stageIdx)).isReceived;
}

int GameManager::GetStageQuestClearCnt(int stageIdx) const {
    return QuestPart->GetStageQuestClearCnt(stageIdx);
}

int GameManager::GetAreaQuestClearCnt(int areaIdx) const {
    return QuestPart->GetAreaQuestClearCnt(areaIdx);
}

bool GameManager::GetDefenseQuestClearCnt(int stageIdx) const {
    return QuestPart->GetDefenseQuestClearCnt(stageIdx);
}

// ---- Clears

void GameStages::ClearStage(int stageIdx) {
    if (Hub.curModeType == MT_Experience) return;
    if (Hub.curModeType == MT_Defense) {
        ClearDefenseStage(stageIdx);
    } else {
        ClearScenarioStage(stageIdx);
    }
    Hub.QuestPart->EnableEventQeust();
}

void GameStages::ClearScenarioStage(int stageIdx) {
    // Goes before DisableStageQuest, which erases the counts it reads, and before the star totals,
    // which look at received missions.
    StageQuestCalc();
    DisableStageQuest(stageIdx);
    const int area = ScenarioTable().Scenario_Stage.Get(stageIdx).AreaIDX;
    Hub.SetRecordData(AreaMissionCounter(area), Hub.GetAreaQuestClearCnt(area));
    Hub.SetRecordData(RDT_StageMissionClearCount, Hub.GetTotalStageQuestClearCnt());
    AddOnce(Hub.GameData.ClearStageList, stageIdx);
    // Repeated clears count here, unlike in ClearStageList.
    ++Hub.GameData.ScenarioRepeatClearRewadRecord.Count;
}

void GameStages::ClearDefenseStage(int stageIdx) {
    // Replaying an earlier stage must not lower the record.
    if (stageIdx >= Hub.GetRecordData(RDT_Defense_MaxClearStage))
        Hub.SetRecordData(RDT_Defense_MaxClearStage, stageIdx);
    const auto isThisStagesMission = [stageIdx](const cQuest_Attribute& quest) {
        return quest.QuestCategoryType == eQuestCategoryType::QCT_DefenseQuset && Fits(quest.StageIDX, stageIdx);
    };
    // This clear is counted before StageQuestCalc settles the mission.
    Hub.QuestPart->AddQuestCount(QuestsOf(eUserActionType::UAT_StageClearCount, isThisStagesMission), 1);
    StageQuestCalc();
    DisableStageQuest(stageIdx);
    AddOnce(Hub.GameData.ClearDefenseList, stageIdx);
    const int number = stageIdx - cGameData::DefenseStageBase;
    if (IsReportedDefenseStage(number)) Report("KD_Defense_Clear_{0:000}", number);
}

// ---- Rewards

bool GameStages::GetAreaReward(int area, int idx) {
    const cScenario_AreaClearReward& slot = *ScenarioTable().Scenario_AreaClearReward.All(area).at(idx);
    std::vector<bool>& taken = Hub.GameData.AreaRewardRecordOf(area).Receive;
    // Returns without changing anything if the reward is taken or the area has too few stars.
    // Since taken refers to the saved record, setting it below makes a second call stop here.
    if (taken.at(idx) || Hub.GetAreaQuestClearCnt(area) < slot.ClearStageQuestCount) return false;
    taken[idx] = true;
    Hub.ShowRewards(Hub.QuestPart->GrantRewardList(slot.RewardIDX));
    Hub.Broadcast(GameConst::OnChangeAreaReward);
    return true;
}

void GameStages::InitScenarioRepeatReward() {
    // Looks the saved step up again, so the goal follows the current table and a step no longer in
    // it restarts the cycle.
    MoveToRepeatStep(Hub.GameData.ScenarioRepeatClearRewadRecord, Hub.GameData.ScenarioRepeatClearRewadRecord.QuestIdx);
}

void GameStages::GetScenarioRepeatReward() {
    cQuestRecord& record = Hub.GameData.ScenarioRepeatClearRewadRecord;
    if (!record.isClear()) return;
    const cScenario_RepeatReward& step = ScenarioTable().Scenario_RepeatReward.Get(record.QuestIdx);
    const RewardList rewards = Hub.QuestPart->GrantRewardList(step.RewardIDX);
    // Only the price of this step is deducted: 12 clears against a need of 10 leave 2 for the
    // next. One call pays one step, even if the rest would cover another.
    record.Count -= step.NeedActionCount;
    MoveToRepeatStep(record, step.RepeatRewardIDX + 1);
    Hub.ShowRewards(rewards);
}

const cSweep_Level& GameStages::GetSweepLevel() const {
    const int stars = Hub.GetTotalStageQuestClearCnt();
    // Takes the last row whose need is met, so rows must be sorted by rising need: with needs of
    // 0, 30 and 60, 45 stars pick the second. Some row must fit even at 0 stars, as the result is
    // dereferenced unchecked.
    return *ScenarioTable().Sweep_Level.FindLastIf(
        [stars](const cSweep_Level& row) { return stars >= row.NeedStageQuestClearCount; });
}

void GameStages::Sweep(int count, eItemType customRewardType, const RewardCallback& rewardCB) {
    const cSweep_Level& level = GetSweepLevel();
    const cRewardTable& rewards = RewardTable();
    // The fixed and chosen rewards are the same for each run and are built once; random ones are
    // drawn anew inside the loop.
    RewardList everyRun = rewards.GetRewardList(level.FixRewardIDX);
    everyRun.emplace_back(customRewardType,
                          rewards.Reward_Custom.Get(level.CustomRewardIDX, customRewardType).ItemCount);

    RewardList result;
    // Energy is checked before each run, so asking for 5 with energy for 3 makes 3 runs and pays
    // for 3.
    for (int run = 0; run < count && Hub.CheckItem(eItemType::IT_Energy, GameConst::SWEEP_NEEDENERGY); ++run) {
        Hub.UseItem(eItemType::IT_Energy, GameConst::SWEEP_NEEDENERGY);
        MergeRewards(result, everyRun);
        MergeRewards(result, rewards.GetRandomRewardList(level.RandomRewardIDX));
    }
    Hub.AddItems(result);
    // Also called when no run was possible, with an empty list.
    if (rewardCB) rewardCB(result);
}

GameStages& Stages() {
    return GameManager::instance();
}
