#pragma once

#include "data/reward_data.h"
#include "lobby/widgets/item_display.h"

/// What a stage gives for its first clear: the first reward large, the others in a row.
class FirstClearRewardDisplay : public engine::Component {
public:
    void SetData(int stageIdx, const RewardList& rewardList, const ItemDisplay::Callback& onClickItem);

private:
    void OnClickRepItem() const { OnClickItem(RepItem); }

    engine::Handle<Localizer> Title, ItemName;
    engine::Handle<ui::Image> RarityImg, ItemImg;
    engine::Handle<ui::Text> AmountText;
    engine::Handle<engine::Object> PieceIcon, RewardItemObj, RewardTarget;
    FIELDS(Title, RarityImg, ItemImg, ItemName, PieceIcon, AmountText, RewardItemObj, RewardTarget)
    METHODS(OnClickRepItem)

    eItemType RepItem{};
    ItemDisplay::Callback OnClickItem;
};
