/*
 * Shows the level and energy limit before and after a level-up, next to the rewards.
 */
#include "lobby/popups/player_level_up_popup.h"

#include "engine/ui/text.h"
#include "foundation/sound.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "lobby/widgets/item_display.h"

REGISTER_COMPONENT(PlayerLevelUpPopup, UIBase)

void PlayerLevelUpPopup::SetData(int addlevel, int prevMaxEnergy, const RewardList& rewardList) {
    Sound::instance().PlaySE("Player_Lvup");
    const cPlayerData& player = GameData().PlayerData;
    // PlayerData already holds the new level, so the old one is worked back: at level 12 with
    // `addlevel` 2, the popup shows 10 and 12.
    PrevLevelText->SetText(std::to_string(player.Level - addlevel));
    CurLevelText->SetText(std::to_string(player.Level));
    // PlayerData holds only the new limit, so the caller has to pass the old one.
    PrevEnergyText->SetText(std::to_string(prevMaxEnergy));
    CurEnergyText->SetText(std::to_string(player.MaxEnergy));
    // Not every level raises the energy limit, and "30 → 30" would only puzzle.
    CurEnergyText->Owner().Parent()->SetActive(player.MaxEnergy != prevMaxEnergy);
    ShowRewards(RewardObj, rewardList, ShowItemInfo);
}

void PlayerLevelUpPopup::OnClickPackageShop() {
    UIManager().OpenPopup(eUIType::PackageMenu);
}
