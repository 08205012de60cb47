/*
 * Splits a reward list: the first entry goes to the large widgets and the others to cells that are
 * built anew on each call. Taps on either kind end in the same callback.
 */
#include "lobby/stage/first_clear_reward_display.h"

#include "data/reward_data.h"
#include "data/tables/item.h"
#include "data/tables/scenario.h"
#include "foundation/game_tools.h"

REGISTER_COMPONENT(FirstClearRewardDisplay)

void FirstClearRewardDisplay::SetData(int stageIdx, const RewardList& rewardList,
                                      const ItemDisplay::Callback& onClickItem) {
    const cScenario_Stage& stage = ScenarioTable().Scenario_Stage.Get(stageIdx);
    Title->SetLocalizeParam(stage.AreaIDX, stage.StageName);

    // The list must hold at least one reward; the uses of element 0 and of `subspan(1)` below rely
    // on it.
    RepItem = rewardList.at(0).ItemType;
    OnClickItem = onClickItem;
    const cItem& item = ItemTable().Item.Get(RepItem);
    ShowItemMarks(item, {}, RarityImg, PieceIcon);
    ItemName->SetLocalize("GOODS", item.ItemName);
    ItemImg->SetSprite(item.LargeItemImg);
    AmountText->SetText(engine::Format("x {0}", rewardList[0].Amount));

    GameTools::DestroyChildren(*RewardTarget);
    for (const cRewardData& reward : std::span(rewardList).subspan(1)) {
        const auto cell = GameTools::AddChild<ItemDisplay>(*RewardTarget, *RewardItemObj);
        // The cell is made from an object rather than a template path, and that object may be
        // hidden, so the new cell is switched on.
        cell->Owner().SetActive(true);
        cell->SetData(reward, onClickItem);
    }
}
