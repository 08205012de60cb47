/*
 * Shows the current step of one achievement and pays it out. SetData copies the live count into
 * the saved record and sets the widgets from it; Claim pays through QuestBook() and draws the row
 * again. Claim adds to the caller's list, so a caller can gather several rows before presenting
 * the rewards.
 */
#include "shop/achievement_display.h"

#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "foundation/localizer.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "lobby/popups/get_reward_popup.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"

REGISTER_COMPONENT(AchievementDisplay)

void AchievementDisplay::SetData(int group) {
    Group = group;
    cAchievementRecord& record = GameData().AchievementRecord.at(group);
    const cAchievement_Attribute& step = QuestTable().Achievement_Attribute.Get(group, record.Step);
    const cAchievement_Group& texts = QuestTable().Achievement_Group.Get(group);
    Title->SetLocalize("Quest", texts.AchievementName, step.AchievementStep);
    Explain->SetLocalizeKey(texts.AchievementExplain);
    ShowRewards(RewardItem, RewardTable().GetRewardList(step.RewardIDX), ShowItemInfo);

    // The record is a reference, so this updates the saved game. It comes before the gauge and the
    // state queries below, which would otherwise work on an old count.
    record.Count = GameData().GetRecordData(record.RecordDataType);
    Progress->SetExpData(record.Count, record.MaxCount);
    HideObj->SetActive(!record.isReceived);
    RevealObj->SetActive(record.isReceived);
    ReceiveObj->SetActive(record.IsAvailable());
    if (HideAtReceiveObj) HideAtReceiveObj->SetActive(!record.IsAvailable());
    for (const auto& cell : RewardItem) cell->SetHighlight(record.isReceived || record.isClear());
}

void AchievementDisplay::Claim(RewardList& rewards) {
    // Redrawn only if the payment succeeded, since the record may then stand at another step.
    if (QuestBook().ReceiveAchievementReward(GameData().AchievementRecord.at(Group).AchieveIdx, &rewards))
        SetData(Group);
}

void AchievementDisplay::OnClickGetBtn() {
    RewardList rewards;
    Claim(rewards);
    PresentRewards(rewards);
}
