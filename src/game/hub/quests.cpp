/*
 * Keeps the quest book: it builds quest records and the set of enabled quests from the tables and
 * the saved game, advances them as actions are reported, and pays out claims. InitQuestList has to
 * run first, since other paths look records up with at() and progress skips quests outside
 * EnabledQuestList. A quest is first enabled, then cleared, then received, and received quests
 * fill the chapter and daily totals, which carry rewards of their own. Claims mark a record as
 * received before granting the reward, because granting saves the game.
 */
#include "data/game_const.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/shop.h"
#include "data/text_key.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/hub/quest_rows.h"
#include "game/quest_book.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saturating.h"

using enum eQuestCategoryType;

namespace {

TEXT_KEY(DailyResetText, "UI", 353);

const cDailyQuest_Attribute& DailyRules() {
    // Takes the first row as the rules for all daily quests, so the table must not be empty.
    return QuestTable().DailyQuest_Attribute.front();
}

// Leaves Count and isReceived alone; the callers decide whether these carry over to the new step.
void MoveToStep(cAchievementRecord& record, const cAchievement_Attribute& step) {
    record.Step = step.AchievementStep;
    record.AchieveIdx = step.AchievementIDX;
    record.RecordDataType = step.RecordDataType;
    record.MaxCount = step.PurposeCount;
}

}  // namespace

// ---- Building the book

void GameQuests::InitQuestList() {
    EnabledQuestList.clear();
    for (const cQuest_Attribute& quest : Quests()) {
        // Creates a missing record but keeps the Count and isReceived of a saved one; only the
        // index and goal are refreshed from the table. The steps below rely on a record existing
        // for every quest.
        cQuestRecord& record = Hub.GameData.QuestRecord[quest.QuestIDX];
        record.QuestIdx = quest.QuestIDX;
        record.MaxCount = quest.ActionCount;
    }
    InitMainQuest();
    Hub.GameData.DailyQuestCompleteRecord.MaxCount = DailyRules().NeedPoint;
    // The daily total counts received quests, not merely cleared ones, and is rebuilt here from
    // the records.
    Hub.GameData.DailyQuestCompleteRecord.Count = EnableOpenQuests(QuestsIn(QCT_DailyQuest));
    EnableEventQeust();
    EnablePackageQuest();
    EnableBattlePassQuest();
    EnableIAPQuest();
    Hub.InitScenarioRepeatReward();
    InitAchievements();
}

void GameQuests::InitMainQuest() {
    QuestRows quests;
    for (const cMainQuest_Quest* row : QuestTable().MainQuest_Quest.All(Hub.GameData.MainQuestChapterIdx)) {
        quests.push_back(&Quests().Get(row->QuestIDX));
    }
    cQuestCompleteRecord& chapter = Hub.GameData.ChapterRecordOf(Hub.GameData.MainQuestChapterIdx);
    // A chapter's goal is its number of quests, and its count is how many of them have been
    // received.
    chapter.MaxCount = static_cast<int>(quests.size());
    chapter.Count = EnableOpenQuests(quests);
}

void GameQuests::InitAchievements() {
    const cQuestTable& tables = QuestTable();
    for (const cAchievement_Group& group : tables.Achievement_Group) {
        // try_emplace leaves a saved record as it is and tells whether a new one was made.
        const auto [entry, isNew] = Hub.GameData.AchievementRecord.try_emplace(group.AchievementGroupIDX);
        cAchievementRecord& record = entry->second;
        // A new group starts at step 1; a saved one reloads its current step, so changed table
        // values take effect.
        MoveToStep(record, tables.Achievement_Attribute.Get(group.AchievementGroupIDX, isNew ? 1 : record.Step));
        // A new record starts from what the player has already done, not from zero.
        if (isNew) record.Count = Hub.GetRecordData(record.RecordDataType);
    }
}

void GameQuests::EnableQuest(const cQuest_Attribute& attr) {
    EnabledQuestList.insert(attr.QuestIDX);
    if (attr.MatchData != eRecordDataType::RDT_None) {
        // A quest tied to a counter mirrors it, so the saved count is overwritten. The value is
        // not capped at MaxCount here.
        Hub.GameData.QuestRecord.at(attr.QuestIDX).Count = Hub.GetRecordData(attr.MatchData);
    }
}

// Sorts quests three ways: received ones are counted in the result, unfinished ones are enabled,
// and those cleared but not yet claimed are neither.
int GameQuests::EnableOpenQuests(const QuestRows& quests) {
    int received = 0;
    for (const cQuest_Attribute* quest : quests) {
        const cQuestRecord& record = Hub.GameData.QuestRecord.at(quest->QuestIDX);
        if (record.isReceived) {
            ++received;
        } else if (!record.isClear()) {
            EnableQuest(*quest);
        }
    }
    return received;
}

/// The quests of an event or a step package run until all of them are received.
void GameQuests::EnableQuestSeries(eQuestCategoryType category) {
    const QuestRows quests = QuestsIn(category);
    const bool isOver = std::ranges::all_of(quests, [this](const cQuest_Attribute* quest) {
        return Hub.GameData.QuestRecord.at(quest->QuestIDX).isReceived;
    });
    for (const cQuest_Attribute* quest : quests) {
        // Enabled even when the series is over, which refreshes the counts tied to counters before
        // the quest is disabled again.
        EnableQuest(*quest);
        if (isOver) DisableQuest(quest->QuestIDX);
    }
}

void GameQuests::EnableEventQeust() {
    for (const cEventQuest_Attribute& event : QuestTable().EventQuest_Attribute) {
        // The event opens once its counter reaches PurposeCount, and its whole category is then
        // enabled as one series.
        if (Hub.GetRecordData(event.OpenCondition) >= event.PurposeCount) EnableQuestSeries(event.QuestCategoryType);
    }
}

void GameQuests::EnablePackageQuest() {
    for (const cPackage_Attribute& package : ShopTable().Package_Attribute) {
        if (package.QuestCategoryType != QCT_None && HasBought(package.GoodsIDX)) {
            EnableQuestSeries(package.QuestCategoryType);
        }
    }
}

void GameQuests::EnableIAPQuest() {
    EnableOpenQuests(QuestsIn(QCT_IAP));
}

void GameQuests::EnableBattlePassQuest() {
    for (const cPassSystem_Attribute& pass : ShopTable().PassSystem_Attribute) {
        // The free quests run for everyone; the paid ones are added once the pass has been bought.
        EnableOpenQuests(QuestsIn(pass.FreeQuestCategoryType));
        if (HasBought(pass.GoodsIDX)) EnableOpenQuests(QuestsIn(pass.PaidQuestCategoryType));
    }
}

bool GameQuests::HasBought(int goodsIdx) const {
    return std::ranges::any_of(Hub.GameData.GoodsBuyRecord, [&](const cGoodsRecord& record) {
        return record.Idx == goodsIdx && record.BuyCount > 0;
    });
}

void GameQuests::ResetDailyQuest() {
    const DateTime nextReset = GameTools::GetResetTime();
    // LastCheckTime holds the reset time stored by the last reset, so repeated calls do nothing
    // until GetResetTime moves past it.
    if (Hub.GameData.DailyQuestCompleteRecord.LastCheckTime >= nextReset) return;

    Hub.GameData.DailyQuestCompleteRecord = {{.MaxCount = DailyRules().NeedPoint}, nextReset};
    for (const cQuest_Attribute* quest : QuestsIn(QCT_DailyQuest)) {
        // The record is replaced before EnableQuest, which may then fill Count from a counter. The
        // other way round, that count would be lost.
        Hub.GameData.QuestRecord[quest->QuestIDX] = {{.MaxCount = quest->ActionCount}, quest->QuestIDX};
        EnableQuest(*quest);
    }
    Hub.Broadcast(GameConst::OnInitDailyQuest);
    Hub.OpenToast("UI", DailyResetText);
    Hub.SaveGameData();
}

// ---- Progress

void GameQuests::AddQuestCount(const QuestRows& attrList, int addCnt) {
    // SaturatingAdd keeps a large amount from overflowing the count.
    AdvanceQuests(attrList, [addCnt](const cQuest_Attribute&, int count) { return SaturatingAdd(count, addCnt); });
}

void GameQuests::SetQuestCount(const QuestRows& attrList) {
    // Ignores the old count and takes the counter's present value, so the counter must be updated
    // before this is called.
    AdvanceQuests(attrList, [this](const cQuest_Attribute& quest, int) { return Hub.GetRecordData(quest.MatchData); });
}

void GameQuests::AdvanceQuests(const QuestRows& attrList,
                               const std::function<int(const cQuest_Attribute&, int)>& next) {
    if (!Hub.ReportPart->IsCounting()) return;
    // The missions of a battle are counted apart from the saved game: only a quest whose saved count moves, or one
    // that is cleared, needs a save.
    bool isChanged = false;
    for (const cQuest_Attribute* quest : attrList) {
        if (!EnabledQuestList.contains(quest->QuestIDX)) continue;
        cQuestRecord& record = Hub.GameData.QuestRecord.at(quest->QuestIDX);
        // A cleared quest takes no more progress, so OnClearQuest below runs just when a quest
        // becomes clear.
        if (record.isClear()) continue;

        if (quest->QuestCategoryType == QCT_StageQuest) {
            // A stage quest counts in tempQuestDic, and an absent entry starts at 0. Its saved
            // record is not touched by this count.
            int& count = Hub.tempQuestDic[quest->QuestIDX];
            count = next(*quest, count);
            if (Hub.StageQuestCheck(quest->QuestIDX)) {
                OnClearStageQuest(quest->QuestIDX);
                isChanged = true;
            }
        } else {
            const int before = record.Count;
            // Capped at the goal: 8 of 10 plus 5 gives 10, which counts as a change and clears the
            // quest.
            record.Count = std::min(next(*quest, record.Count), record.MaxCount);
            isChanged = isChanged || record.Count != before;
            if (record.isClear()) OnClearQuest(quest->QuestCategoryType);
        }
    }
    // One save covers the whole list, however many quests moved.
    if (isChanged) Hub.SaveGameData();
}

// ---- Claims

RewardList GameQuests::GrantRewardList(int rewardIdx, RewardList* mergeInto) {
    const RewardList rewards = RewardTable().GetRewardList(rewardIdx);
    Hub.AddItems(rewards);
    // Lets a caller collect the rewards of several claims into one list.
    if (mergeInto) MergeRewards(*mergeInto, rewards);
    Hub.SaveGameData();
    return rewards;
}

bool GameQuests::ReceiveQuestReward(int idx, RewardList* rewardList) {
    const cQuest_Attribute* quest = Quests().Find(idx);
    if (!quest || !Hub.GameData.QuestRecord.at(idx).IsAvailable()) return false;
    // Marked before the grant, which saves the game, so the saved items never come without the
    // mark that prevents a second claim.
    Hub.GameData.QuestRecord.at(idx).MarkReceived();
    GrantRewardList(quest->RewardIDX, rewardList);

    switch (quest->QuestCategoryType) {
        // Raises the totals to match the new mark; InitQuestList would reach the same figures by
        // counting received records.
        case QCT_MainQuest: ++Hub.GameData.ChapterRecordOf(Hub.GameData.MainQuestChapterIdx).Count; break;
        case QCT_DailyQuest: ++Hub.GameData.DailyQuestCompleteRecord.Count; break;
        case QCT_Free_TrophyPass: Report("KD_PVP_Battlepass_Free_Reward"); break;
        case QCT_Paid_TrophyPass: Report("KD_PVP_Battlepass_Special_Reward"); break;
        default: break;
    }
    Hub.Broadcast(GameConst::OnChangeQuest, idx);
    Hub.ReportPart->UAT_StageMissionClearCount();
    // A claim is itself an action, so it can advance quests that count claims of this category.
    Hub.ReportPart->UAT_QuestClearCount(quest->QuestCategoryType);
    return true;
}

bool GameQuests::ReceiveAchievementReward(int idx, RewardList* rewardList) {
    const auto& steps = QuestTable().Achievement_Attribute;
    const cAchievement_Attribute* step = steps.FindBy(&cAchievement_Attribute::AchievementIDX, idx);
    if (!step || !Hub.GameData.AchievementRecord.contains(step->AchievementGroupIDX)) return false;
    cAchievementRecord& record = Hub.GameData.AchievementRecord.at(step->AchievementGroupIDX);
    // Only the group's current step can be claimed, and the goal is tested against the live
    // counter, not the record's Count.
    if (record.AchieveIdx != idx || record.isReceived || Hub.GetRecordData(step->RecordDataType) < step->PurposeCount) {
        return false;
    }
    record.MarkReceived();
    GrantRewardList(step->RewardIDX, rewardList);

    // After the last step there is no next row, so the record stays received and cannot be claimed
    // again.
    if (const cAchievement_Attribute* next = steps.Find(step->AchievementGroupIDX, step->AchievementStep + 1)) {
        MoveToStep(record, *next);
        record.Count = Hub.GetRecordData(next->RecordDataType);
        // Without this the new step would count as already claimed.
        record.isReceived = false;
    }
    Hub.Broadcast(GameConst::OnChangeQuest, idx);
    return true;
}

bool GameQuests::GetMainQuestCompleteReward(int chapter, Action callback) {
    const cMainQuest_Chapter* row = QuestTable().MainQuest_Chapter.Find(chapter);
    // Chapters are claimed strictly in order: any chapter but the current one is refused.
    if (!row || chapter != Hub.GameData.MainQuestChapterIdx || !Hub.GameData.ChapterRecordOf(chapter).IsAvailable())
        return false;
    Hub.GameData.ChapterRecordOf(chapter).MarkReceived();
    const RewardList rewards = GrantRewardList(row->ChapterClearRewardIDX);
    // The index must move first, because InitMainQuest reads it to enable the next chapter's
    // quests.
    ++Hub.GameData.MainQuestChapterIdx;
    InitMainQuest();
    Hub.ShowRewards(rewards, false, std::move(callback));
    Report("KD_MainQuests_Chapter_Rewards");
    return true;
}

bool GameQuests::GetDailyQuestCompleteReward() {
    if (!Hub.GameData.DailyQuestCompleteRecord.IsAvailable()) return false;
    Hub.GameData.DailyQuestCompleteRecord.MarkReceived();
    // The reward is granted and saved before it is shown, so it is kept even when ShowRewards does
    // nothing outside the lobby.
    Hub.ShowRewards(GrantRewardList(DailyRules().PointRewardIDX));
    Hub.AddRecordData(eRecordDataType::RDT_DailyQuest_GetPointRewardCount, 1);
    Report("KD_DailyQuests_Cumulative_Rewards");
    return true;
}

// GameManager's names for them.

bool GameManager::ReceiveQuestReward(int idx, RewardList* rewardList) {
    return QuestPart->ReceiveQuestReward(idx, rewardList);
}

bool GameManager::ReceiveAchievementReward(int idx, RewardList* rewardList) {
    return QuestPart->ReceiveAchievementReward(idx, rewardList);
}

bool GameManager::GetMainQuestCompleteReward(int chapter, Action callback) {
    return QuestPart->GetMainQuestCompleteReward(chapter, std::move(callback));
}

bool GameManager::GetDailyQuestCompleteReward() {
    return QuestPart->GetDailyQuestCompleteReward();
}

void GameManager::EnablePackageQuest() {
    QuestPart->EnablePackageQuest();
}

void GameManager::InitQuestList() {
    QuestPart->InitQuestList();
}

void GameManager::ResetDailyQuest() {
    QuestPart->ResetDailyQuest();
}

RewardList GameManager::GrantRewardList(int rewardIdx, RewardList* mergeInto) {
    return QuestPart->GrantRewardList(rewardIdx, mergeInto);
}

GameQuests& QuestBook() {
    // Dereferences QuestPart, so the manager must have created it before the first call.
    return *GameManager::instance().QuestPart;
}
