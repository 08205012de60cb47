#pragma once

#include <functional>
#include <vector>

#include "data/reward_data.h"
#include "engine/scene/template.h"
#include "lobby/ui_base.h"

namespace ui {
class Row;
class ScrollView;
}  // namespace ui

/// Shows what the player has just been granted.
class GetRewardPopup : public UIBase {
public:
    /// `closeCallback` runs once, after the popup is closed.
    void SetData(const RewardList& rewardList, bool isBuyGoods, std::function<void()> closeCallback = {});
    void CloseUI() override;

private:
    std::vector<engine::Handle<engine::Object>> Title;  ///< For rewards, for bought goods.
    engine::TemplatePath RewardItemObj;
    engine::Handle<ui::Row> RewardTarget;
    engine::Handle<ui::ScrollView> RewardScroll;
    FIELDS(Title, RewardItemObj, RewardTarget, RewardScroll)

    std::function<void()> OnCloseCB;
};

/// Opens that popup, unless there is nothing to show.
void PresentRewards(const RewardList& rewards);
