#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/reflect.h"

namespace nDataTables {
ENUM_DECLARATION(eItemType)
struct cRewardData;
struct cSweep_Level;
}  // namespace nDataTables

class GameManager;

/// GameManager's part for the stages: the missions of the running battle, the clear of a stage, the area rewards, the
/// repeat reward and the sweeps. Its names are GameManager's own, as a base.
class GameStages {
public:
    using RewardCallback = std::function<void(const std::vector<nDataTables::cRewardData>&)>;

    explicit GameStages(GameManager& hub) : Hub(hub) {}

    /// The missions' progress in the running battle, by quest index. Only a clear writes it to the saved game.
    engine::OrderedMap<int, int> tempQuestDic;
    std::map<int, bool> tempQuestClearDic;

    void EnableStageQuest(int stageIdx);
    void EnableDefenseQuest(int stageIdx);
    /// Ends the missions of a scenario or defense battle.
    void DisableStageQuest(int stageIdx);
    /// Books a won stage, after the battle has reported its actions.
    void ClearStage(int stageIdx);

    bool GetAreaReward(int area, int idx);
    void GetScenarioRepeatReward();
    /// Makes as many of `count` runs as there is energy for.
    void Sweep(int count, nDataTables::eItemType customRewardType, const RewardCallback& rewardCB = {});
    /// The sweep level that the stage missions received so far have reached.
    const nDataTables::cSweep_Level& GetSweepLevel() const;

private:
    // The quest book counts the missions and starts the repeat reward when a game is loaded.
    friend class GameQuests;

    void EnableMission(int questIdx);
    /// True once a battle, when the mission reaches its target.
    bool StageQuestCheck(int questIdx);
    void StageQuestCalc();
    void ClearScenarioStage(int stageIdx);
    void ClearDefenseStage(int stageIdx);
    void InitScenarioRepeatReward();

    GameManager& Hub;
};

/// The running game's.
GameStages& Stages();
