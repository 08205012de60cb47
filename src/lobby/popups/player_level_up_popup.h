/*
 * Declares the level-up popup, which SetData fills in one go.
 */
#pragma once

#include <vector>

#include "data/reward_data.h"
#include "lobby/ui_base.h"

namespace ui {
class Text;
}
class ItemDisplay;

/// Sums up the levels that the player has just gained.
class PlayerLevelUpPopup : public UIBase {
public:
    // Call this after the levels are in PlayerData; `prevMaxEnergy` is the limit read before they
    // were added.
    void SetData(int addlevel, int prevMaxEnergy, const RewardList& rewardList);

private:
    void OnClickPackageShop();

    engine::Handle<ui::Text> PrevLevelText, CurLevelText, PrevEnergyText, CurEnergyText;
    std::vector<engine::Handle<ItemDisplay>> RewardObj;
    FIELDS(PrevLevelText, CurLevelText, PrevEnergyText, CurEnergyText, RewardObj)
    METHODS(OnClickPackageShop)
};
