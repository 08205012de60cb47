/*
 * Fills a popup with one item cell for each reward and hands control back to the caller when it
 * closes. SetData builds the row anew each time, so the same popup can be filled again.
 * PresentRewards is the short way in for rewards that were not bought and need no callback.
 */
#include "lobby/popups/get_reward_popup.h"

#include "data/reward_data.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "foundation/game_tools.h"
#include "foundation/sound.h"
#include "lobby/main_ui_manager.h"
#include "lobby/widgets/item_display.h"

REGISTER_COMPONENT(GetRewardPopup, UIBase)

namespace {

constexpr size_t MostCentred = 5;

}  // namespace

void GetRewardPopup::SetData(const RewardList& rewardList, bool isBuyGoods, std::function<void()> closeCallback) {
    OnCloseCB = std::move(closeCallback);
    ShowOnly(Title, isBuyGoods);
    Sound::instance().PlaySE(isBuyGoods ? "Buy_Item" : "Get_Reward");
    GameTools::DestroyChildren(RewardTarget->Owner());
    for (const cRewardData& reward : rewardList) {
        GameTools::AddChild<ItemDisplay>(RewardTarget->Owner(), RewardItemObj.Path)->SetData(reward, ShowItemInfo);
    }
    // A short row is as wide as the view, and centres its cells there.
    RewardTarget->Fit = rewardList.size() > MostCentred;
    RewardTarget->Frame().Size.x = RewardScroll->Frame().Extent().x;
    RewardScroll->SetProgress(0);
}

void GetRewardPopup::CloseUI() {
    UIBase::CloseUI();
    // The callback leaves the member before it runs, so it may fill this popup again without
    // losing the new callback, and a second close runs nothing.
    if (const auto callback = std::exchange(OnCloseCB, {})) callback();
}

void PresentRewards(const RewardList& rewards) {
    if (rewards.empty()) return;
    LobbyAccess::UIManager().OpenPopup<GetRewardPopup>(eUIType::GetReward)->SetData(rewards, false);
}
