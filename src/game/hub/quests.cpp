#include "data/game_const.h"
#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "data/tables/shop.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "game/game_manager.h"
#include "game/hub/analytics.h"
#include "game/hub/quest_rows.h"
#include "game/save/saturating.h"

using enum eQuestCategoryType;

namespace {

TEXT_KEY(DailyResetText, "UI", 353);

const cDailyQuest_Attribute& DailyRules() {
    return QuestTable().DailyQuest_Attribute.front();
}

void MoveToStep(cAchievementRecord& record, const cAchievement_Attribute& step) {
    record.Step = step.AchievementStep;
    record.AchieveIdx = step.AchievementIDX;
    record.RecordDataType = step.RecordDataType;
    record.MaxCount = step.PurposeCount;
}

}  // namespace

// ---- Building the book

void GameManager::InitQuestList() {
    EnabledQuestList.clear();
    for (const cQuest_Attribute& quest : Quests()) {
        cQuestRecord& record = GameData.QuestRecord[quest.QuestIDX];
        record.QuestIdx = quest.QuestIDX;
        record.MaxCount = quest.ActionCount;
    }
    InitMainQuest();
    GameData.DailyQuestCompleteRecord.MaxCount = DailyRules().NeedPoint;
    GameData.DailyQuestCompleteRecord.Count = EnableOpenQuests(QuestsIn(QCT_DailyQuest));
    EnableEventQeust();
    EnablePackageQuest();
    EnableBattlePassQuest();
    EnableIAPQuest();
    InitScenarioRepeatReward();
    InitAchievements();
}

void GameManager::InitMainQuest() {
    QuestRows quests;
    for (const cMainQuest_Quest* row : QuestTable().MainQuest_Quest.All(GameData.MainQuestChapterIdx)) {
        quests.push_back(&Quests().Get(row->QuestIDX));
    }
    cQuestCompleteRecord& chapter = GameData.ChapterRecordOf(GameData.MainQuestChapterIdx);
    chapter.MaxCount = static_cast<int>(quests.size());
    chapter.Count = EnableOpenQuests(quests);
}

void GameManager::InitAchievements() {
    const cQuestTable& tables = QuestTable();
    for (const cAchievement_Group& group : tables.Achievement_Group) {
        const auto [entry, isNew] = GameData.AchievementRecord.try_emplace(group.AchievementGroupIDX);
        cAchievementRecord& record = entry->second;
        MoveToStep(record, tables.Achievement_Attribute.Get(group.AchievementGroupIDX, isNew ? 1 : record.Step));
        if (isNew) record.Count = GetRecordData(record.RecordDataType);
    }
}

void GameManager::EnableQuest(const cQuest_Attribute& attr) {
    EnabledQuestList.insert(attr.QuestIDX);
    if (attr.MatchData != eRecordDataType::RDT_None) {
        GameData.QuestRecord.at(attr.QuestIDX).Count = GetRecordData(attr.MatchData);
    }
}

int GameManager::EnableOpenQuests(const QuestRows& quests) {
    int received = 0;
    for (const cQuest_Attribute* quest : quests) {
        const cQuestRecord& record = GameData.QuestRecord.at(quest->QuestIDX);
        if (record.isReceived) {
            ++received;
        } else if (!record.isClear()) {
            EnableQuest(*quest);
        }
    }
    return received;
}

/// The quests of an event or a step package run until all of them are received.
void GameManager::EnableQuestSeries(eQuestCategoryType category) {
    const QuestRows quests = QuestsIn(category);
    const bool isOver = std::ranges::all_of(
        quests, [this](const cQuest_Attribute* quest) { return GameData.QuestRecord.at(quest->QuestIDX).isReceived; });
    for (const cQuest_Attribute* quest : quests) {
        EnableQuest(*quest);
        if (isOver) DisableQuest(quest->QuestIDX);
    }
}

void GameManager::EnableEventQeust() {
    for (const cEventQuest_Attribute& event : QuestTable().EventQuest_Attribute) {
        if (GetRecordData(event.OpenCondition) >= event.PurposeCount) EnableQuestSeries(event.QuestCategoryType);
    }
}

void GameManager::EnablePackageQuest() {
    for (const cPackage_Attribute& package : ShopTable().Package_Attribute) {
        if (package.QuestCategoryType != QCT_None && HasBought(package.GoodsIDX)) {
            EnableQuestSeries(package.QuestCategoryType);
        }
    }
}

void GameManager::EnableIAPQuest() {
    EnableOpenQuests(QuestsIn(QCT_IAP));
}

void GameManager::EnableBattlePassQuest() {
    for (const cPassSystem_Attribute& pass : ShopTable().PassSystem_Attribute) {
        EnableOpenQuests(QuestsIn(pass.FreeQuestCategoryType));
        if (HasBought(pass.GoodsIDX)) EnableOpenQuests(QuestsIn(pass.PaidQuestCategoryType));
    }
}

bool GameManager::HasBought(int goodsIdx) const {
    return std::ranges::any_of(GameData.GoodsBuyRecord, [&](const cGoodsRecord& record) {
        return record.Idx == goodsIdx && record.BuyCount > 0;
    });
}

void GameManager::ResetDailyQuest() {
    const DateTime nextReset = GameTools::GetResetTime();
    if (GameData.DailyQuestCompleteRecord.LastCheckTime >= nextReset) return;

    GameData.DailyQuestCompleteRecord = {{.MaxCount = DailyRules().NeedPoint}, nextReset};
    for (const cQuest_Attribute* quest : QuestsIn(QCT_DailyQuest)) {
        GameData.QuestRecord[quest->QuestIDX] = {{.MaxCount = quest->ActionCount}, quest->QuestIDX};
        EnableQuest(*quest);
    }
    Broadcast(GameConst::OnInitDailyQuest);
    OpenToast("UI", DailyResetText);
    SaveGameData();
}

// ---- Progress

void GameManager::AddQuestCount(const QuestRows& attrList, int addCnt) {
    AdvanceQuests(attrList, [addCnt](const cQuest_Attribute&, int count) { return SaturatingAdd(count, addCnt); });
}

void GameManager::SetQuestCount(const QuestRows& attrList) {
    AdvanceQuests(attrList, [this](const cQuest_Attribute& quest, int) { return GetRecordData(quest.MatchData); });
}

void GameManager::AdvanceQuests(const QuestRows& attrList,
                                const std::function<int(const cQuest_Attribute&, int)>& next) {
    if (!IsCounting()) return;
    // The missions of a battle are counted apart from the saved game: only a quest whose saved count moves, or one
    // that is cleared, needs a save.
    bool isChanged = false;
    for (const cQuest_Attribute* quest : attrList) {
        if (!EnabledQuestList.contains(quest->QuestIDX)) continue;
        cQuestRecord& record = GameData.QuestRecord.at(quest->QuestIDX);
        if (record.isClear()) continue;

        if (quest->QuestCategoryType == QCT_StageQuest) {
            int& count = tempQuestDic[quest->QuestIDX];
            count = next(*quest, count);
            if (StageQuestCheck(quest->QuestIDX)) {
                OnClearStageQuest(quest->QuestIDX);
                isChanged = true;
            }
        } else {
            const int before = record.Count;
            record.Count = std::min(next(*quest, record.Count), record.MaxCount);
            isChanged = isChanged || record.Count != before;
            if (record.isClear()) OnClearQuest(quest->QuestCategoryType);
        }
    }
    if (isChanged) SaveGameData();
}

// ---- Claims

RewardList GameManager::GrantRewardList(int rewardIdx, RewardList* mergeInto) {
    const RewardList rewards = RewardTable().GetRewardList(rewardIdx);
    AddItems(rewards);
    if (mergeInto) MergeRewards(*mergeInto, rewards);
    SaveGameData();
    return rewards;
}

bool GameManager::ReceiveQuestReward(int idx, RewardList* rewardList) {
    const cQuest_Attribute* quest = Quests().Find(idx);
    if (!quest || !GameData.QuestRecord.at(idx).IsAvailable()) return false;
    GameData.QuestRecord.at(idx).MarkReceived();
    GrantRewardList(quest->RewardIDX, rewardList);

    switch (quest->QuestCategoryType) {
        case QCT_MainQuest: ++GameData.ChapterRecordOf(GameData.MainQuestChapterIdx).Count; break;
        case QCT_DailyQuest: ++GameData.DailyQuestCompleteRecord.Count; break;
        case QCT_Free_TrophyPass: Report("KD_PVP_Battlepass_Free_Reward"); break;
        case QCT_Paid_TrophyPass: Report("KD_PVP_Battlepass_Special_Reward"); break;
        default: break;
    }
    Broadcast(GameConst::OnChangeQuest, idx);
    UAT_StageMissionClearCount();
    UAT_QuestClearCount(quest->QuestCategoryType);
    return true;
}

bool GameManager::ReceiveAchievementReward(int idx, RewardList* rewardList) {
    const auto& steps = QuestTable().Achievement_Attribute;
    const cAchievement_Attribute* step = steps.FindBy(&cAchievement_Attribute::AchievementIDX, idx);
    if (!step || !GameData.AchievementRecord.contains(step->AchievementGroupIDX)) return false;
    cAchievementRecord& record = GameData.AchievementRecord.at(step->AchievementGroupIDX);
    if (record.AchieveIdx != idx || record.isReceived || GetRecordData(step->RecordDataType) < step->PurposeCount) {
        return false;
    }
    record.MarkReceived();
    GrantRewardList(step->RewardIDX, rewardList);

    if (const cAchievement_Attribute* next = steps.Find(step->AchievementGroupIDX, step->AchievementStep + 1)) {
        MoveToStep(record, *next);
        record.Count = GetRecordData(next->RecordDataType);
        record.isReceived = false;
    }
    Broadcast(GameConst::OnChangeQuest, idx);
    return true;
}

bool GameManager::GetMainQuestCompleteReward(int chapter, Action callback) {
    const cMainQuest_Chapter* row = QuestTable().MainQuest_Chapter.Find(chapter);
    if (!row || chapter != GameData.MainQuestChapterIdx || !GameData.ChapterRecordOf(chapter).IsAvailable())
        return false;
    GameData.ChapterRecordOf(chapter).MarkReceived();
    const RewardList rewards = GrantRewardList(row->ChapterClearRewardIDX);
    ++GameData.MainQuestChapterIdx;
    InitMainQuest();
    ShowRewards(rewards, false, std::move(callback));
    Report("KD_MainQuests_Chapter_Rewards");
    return true;
}

bool GameManager::GetDailyQuestCompleteReward() {
    if (!GameData.DailyQuestCompleteRecord.IsAvailable()) return false;
    GameData.DailyQuestCompleteRecord.MarkReceived();
    ShowRewards(GrantRewardList(DailyRules().PointRewardIDX));
    AddRecordData(eRecordDataType::RDT_DailyQuest_GetPointRewardCount, 1);
    Report("KD_DailyQuests_Cumulative_Rewards");
    return true;
}
