#pragma once

#include <functional>
#include <set>
#include <vector>

#include "data/enums/quests.h"
#include "engine/scene/event.h"

namespace nDataTables {
struct cQuest_Attribute;
struct cRewardData;
}  // namespace nDataTables

class GameManager;
using RewardList = std::vector<nDataTables::cRewardData>;  ///< As data/reward_data.h has it.

/// GameManager's part for the quests: the daily, main, event, package and pass quests and the achievements. It
/// enables those that may make progress, advances them as the player's actions are reported, and grants their
/// rewards. GameManager has the names of its claims too, and hands them on to this.
class GameQuests {
public:
    using Action = std::function<void()>;
    using QuestRows = std::vector<const nDataTables::cQuest_Attribute*>;

    explicit GameQuests(GameManager& hub) : Hub(hub) {}

    /// The quest rows of a scenario stage's missions, `order` from 1 to 3, and of a defense stage's one.
    static int GetStageQuestIdx(int stageIdx, int order);
    static int GetDefenseQuestIdx(int stageIdx);
    /// Stars: 0 to 3 for a stage. An area of 0 stands for all.
    int GetStageQuestClearCnt(int stageIdx) const;
    int GetAreaQuestClearCnt(int areaIdx) const;
    int GetTotalStageQuestClearCnt() const { return GetAreaQuestClearCnt(0); }
    bool GetDefenseQuestClearCnt(int stageIdx) const;

    engine::Event<int> OnClearStageQuest;  ///< A mission of the running battle, by quest index.
    engine::Event<eQuestCategoryType> OnClearQuest;
    std::set<int> EnabledQuestList;  ///< Only these quests make progress.

    /// A claim gives false, and changes nothing, unless it is due. What it grants is merged into `rewardList`.
    bool ReceiveQuestReward(int idx, RewardList* rewardList = nullptr);
    bool ReceiveAchievementReward(int idx, RewardList* rewardList = nullptr);
    /// The callback runs when the reward popup closes.
    bool GetMainQuestCompleteReward(int chapter, Action callback = {});
    bool GetDailyQuestCompleteReward();
    void EnablePackageQuest();
    /// Those of the events whose counter has reached its mark.
    void EnableEventQeust();
    void EnableBattlePassQuest();

    /// Builds the book of a game just loaded or restored.
    void InitQuestList();
    void InitMainQuest();
    void EnableQuest(const nDataTables::cQuest_Attribute& attr);
    void DisableQuest(int idx) { EnabledQuestList.erase(idx); }
    /// Begins a new day of daily quests, once its reset is due.
    void ResetDailyQuest();
    void AddQuestCount(const QuestRows& attrList, int addCnt);
    /// To the counters that the quests match.
    void SetQuestCount(const QuestRows& attrList);
    /// Grants a reward row, and merges it into `mergeInto`.
    RewardList GrantRewardList(int rewardIdx, RewardList* mergeInto = nullptr);

private:
    void InitAchievements();
    /// Enables those that are neither received nor clear, and counts the received ones.
    int EnableOpenQuests(const QuestRows& quests);
    void EnableQuestSeries(eQuestCategoryType category);
    void EnableIAPQuest();
    bool HasBought(int goodsIdx) const;
    void AdvanceQuests(const QuestRows& attrList,
                       const std::function<int(const nDataTables::cQuest_Attribute&, int count)>& next);

    GameManager& Hub;
};

/// The running game's.
GameQuests& QuestBook();
