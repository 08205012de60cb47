/*
 * Binds one quest's table row and its saved record to the parts of a widget, and claims its
 * reward. The overload that takes an index looks up the row and passes it to the other, which does
 * the real work. That one stores the row, the navigation target and the state flags that the click
 * handlers read later, so it must have run before a tap. A successful claim opens the popup, runs
 * the callback and binds the quest again, so that the new state shows.
 */
#include "lobby/widgets/quest_display.h"

#include "data/tables/quest.h"
#include "data/tables/reward.h"
#include "foundation/game_tools.h"
#include "game/lobby.h"
#include "game/quest_book.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "lobby/popups/get_reward_popup.h"

REGISTER_COMPONENT(QuestDisplay)

void QuestDisplay::SetData(int idx, std::function<void()> receiveCallback) {
    QuestIdx = idx;
    if (idx > 0) SetData(QuestTable().Quest_Attribute.Get(idx), std::move(receiveCallback));
}

void QuestDisplay::SetData(const cQuest_Attribute& questData, std::function<void()> receiveCallback) {
    // Only the address is kept, so the row must live as long as this widget may still claim.
    curAttr = &questData;
    QuestIdx = questData.QuestIDX;
    if (QuestIdx <= 0) return;
    ReceiveCB = std::move(receiveCallback);
    questNavi = questData.NaviPositionType;

    if (QuestImg) QuestImg->SetSprite(questData.QuestIcon);
    if (Title) Title->SetLocalizeKey(questData.QuestName);
    if (Explain) GameTools::SetQuestExplain(*Explain, questData.QuestExplain, questData, questData.ActionCount);
    ShowRewards(RewardItem, RewardTable().GetRewardList(questData.RewardIDX), ShowItemInfo);

    const cQuestRecord& record = LobbyAccess::GameData().QuestRecord.at(QuestIdx);
    isReceived = record.isReceived;
    isClear = record.isClear();
    if (Progress) Progress->SetExpData(record.Count, record.MaxCount);
    ShowState(isClear, isReceived);
    for (const auto& cell : RewardItem) cell->SetHighlight(isReceived || isClear);
    SetLockObj(false);
}

void QuestDisplay::Show(const Part& part, bool shown) {
    if (part) part->SetActive(shown);
}

// A quest that is cleared but not received shows ReceiveObj and hides HideAtReceiveObj. After the
// claim HideAtReceiveObj is back, while HideAtReceivableObjArr stays hidden, because it depends on
// the clear alone.
void QuestDisplay::ShowState(bool cleared, bool received) const {
    const bool claimable = cleared && !received;
    Show(HideObj, !received);
    Show(RevealObj, received);
    Show(ReceiveObj, claimable);
    Show(HideAtReceiveObj, !claimable);
    for (const Part& part : ReceiveObjArr) Show(part, claimable);
    for (const Part& part : HideAtReceivableObjArr) Show(part, !cleared);
}

void QuestDisplay::OnClickNaviBtn() {
    if (!isReceived) HubLobby().QuestNavigation(questNavi);
}

void QuestDisplay::OnClickGetBtn() {
    RewardList rewards;
    if (!QuestBook().ReceiveQuestReward(QuestIdx, &rewards)) {
        // The preview shows just the first reward of the list, which therefore must not be empty.
        return ShowItemInfo(RewardTable().GetRewardList(curAttr->RewardIDX).at(0).ItemType);
    }
    LobbyAccess::UIManager().OpenPopup<GetRewardPopup>(eUIType::GetReward)->SetData(rewards, false, {});
    // The callback is taken out before it is called, so it cannot run for a second claim.
    if (const auto callback = std::exchange(ReceiveCB, {})) callback();
    SetData(QuestIdx, {});
}
