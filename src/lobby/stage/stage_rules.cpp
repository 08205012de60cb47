/*
 * Works out scenario progress and power from the stage tables, the save data, the reports and the
 * quest book's star counts. The paging and lookup functions give a null row or an empty optional
 * when there is nothing to show, and the caller then stays where it is. StartScenario hands the
 * chosen stage to the battle through PlayState.
 */
#include "lobby/stage/stage_rules.h"

#include "data/enums/quests.h"
#include "data/tables/scenario.h"
#include "data/text_key.h"
#include "foundation/sound.h"
#include "game/covers.h"
#include "game/growth.h"
#include "game/lobby.h"
#include "game/play_state.h"
#include "game/quest_book.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"

namespace stages {
namespace {

TEXT_KEY(ClearAreaFirstText, "UI", 40);
TEXT_KEY(NoFurtherAreaText, "UI", 41);

const Table<cScenario_Stage>& Rows() {
    return ScenarioTable().Scenario_Stage;
}

const cScenario_Stage* FirstOfArea(int area) {
    const cScenario_Stage* first = Rows().FindBy(&cScenario_Stage::AreaIDX, area);
    if (!first) HubLobby().OpenToast("UI", NoFurtherAreaText);
    return first;
}

// The collection buff is a share added on top: power 301 with a buff of 0.5 gives 451.5. An empty
// slot counts as 0.
float WeaponPower(eWeaponGroupType group) {
    const cWeaponData* weapon = Saving().GameData.GetPVEWeapon(group);
    if (!weapon) return 0;
    const auto power = static_cast<float>(weapon->PVEPower);
    return power * Growth().GetWeaponCollectionBuff(group) + power;
}

}  // namespace

int HighestCleared() {
    return Reports().GetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage);
}

bool IsCleared(int stageIdx) {
    return std::ranges::count(Saving().GameData.ClearStageList, stageIdx) > 0;
}

// A defense stage's index falls back to the last scenario stage too. The table must hold at least
// one scenario row, since the fallback is dereferenced unchecked.
const cScenario_Stage& ScenarioRow(int stageIdx) {
    const auto isScenario = [](const cScenario_Stage& row) { return row.StageIDX < cGameData::DefenseStageBase; };
    const cScenario_Stage* row = Rows().Find(stageIdx);
    return row && isScenario(*row) ? *row : *Rows().FindLastIf(isScenario);
}

std::vector<const cScenario_Stage*> RowsOfArea(int area) {
    return Rows().AllBy(&cScenario_Stage::AreaIDX, area);
}

const cAreaRewardRecord& AreaRecord(int area) {
    cGameData& saved = Saving().GameData;
    // Must be read before AreaRewardRecordOf, which adds the missing record; only a new one costs
    // a save.
    const bool isNew = std::ranges::count(saved.AreaRewardRecord, area, &cAreaRewardRecord::AreaIdx) == 0;
    const cAreaRewardRecord& record = saved.AreaRewardRecordOf(area);
    if (isNew) Saving().SaveGameData();
    return record;
}

std::string StarPercent(int area) {
    return engine::FormatNumber(static_cast<float>(QuestBook().GetAreaQuestClearCnt(area)) / StarsInArea, "#0.00%");
}

// Tiers count from 0, and `at` throws for a tier without a reward row or a slot.
bool IsAreaRewardDue(int area, size_t tier) {
    const int needed = ScenarioTable().Scenario_AreaClearReward.All(area).at(tier)->ClearStageQuestCount;
    return QuestBook().GetAreaQuestClearCnt(area) >= needed &&
           !Saving().GameData.AreaRewardRecordOf(area).Receive.at(tier);
}

std::optional<int> AreaWithReward(int lastArea) {
    for (int area = 1; area <= lastArea; ++area) {
        for (size_t tier = 0; tier < cAreaRewardRecord::SlotCount; ++tier) {
            if (IsAreaRewardDue(area, tier)) return area;
        }
    }
    return {};
}

const cScenario_Stage* PageBack(int area) {
    return FirstOfArea(area - 1);
}

const cScenario_Stage* PageOn(int area, bool isAreaClear) {
    if (isAreaClear) return FirstOfArea(area + 1);
    HubLobby().OpenToast("UI", ClearAreaFirstText);
    return nullptr;
}

void StartScenario(int stageIdx) {
    PlayState().SetGameState(eGameState::PVE);
    PlayState().curScenarioIdx = stageIdx;
    Sound::instance().StopBGM();
    Covers().ChangeSceneAsync(ScenarioRow(stageIdx).Scene);
}

int PlayerPower(const cScenario_Stage& stage) {
    // The fraction is dropped before the survivor's power is added: weapons of 451.5 and 0 with a
    // survivor of 100 give 551.
    const float weapon = std::max(WeaponPower(stage.WeaponGroupSlot1), WeaponPower(stage.WeaponGroupSlot2));
    return static_cast<int>(weapon) + Saving().GameData.PVEChar().Power;
}

}  // namespace stages
