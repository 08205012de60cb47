/*
 * Holds two popups that finish an action begun on another screen, through callbacks given to
 * SetData. One sells missing items for gold and then retries the action; the other passes on the
 * loadout chosen.
 */
#include "growth/popups.h"

#include "data/text_key.h"
#include "foundation/sound.h"
#include "game/economy.h"
#include "game/lobby.h"
#include "lobby/main_ui_manager.h"

using enum eItemType;

REGISTER_COMPONENT(LessItemPopup, UIBase)
REGISTER_COMPONENT(EquipChoosePopup, UIBase)

namespace {

TEXT_KEY(ChooseSurvivorTitle, "UI", 334);
TEXT_KEY(ChooseSurvivorText, "UI", 335);
TEXT_KEY(EquipWeaponTitle, "UI", 441);
TEXT_KEY(EquipWeaponText, "UI", 439);

}  // namespace

void LessItemPopup::SetData(std::vector<cRewardData> itemList, std::function<void()> callback, int mainKey,
                            std::optional<int> subKey) {
    needItemList = std::move(itemList);
    // Callers may pass price minus balance, so a surplus arrives as a negative amount. It must go
    // before the gold price is worked out and the list is shown.
    std::erase_if(needItemList, [](const cRewardData& item) { return item.Amount <= 0; });
    OnExchangeCB = std::move(callback);
    needGoldAmount = Economy().GetExchangeItemAmount(needItemList);
    ShowRewards(RewardList, needItemList, ShowItemInfo);
    ExchangeCost->SetData(IT_Gold, needGoldAmount);
    switchingMain->SetLocalizeKey(mainKey);
    switchingSub->Owner().SetActive(subKey.has_value());
    if (subKey) switchingSub->SetLocalizeKey(*subKey);
}

void LessItemPopup::OnClickExchange() {
    // Closed before the retry, which may open a popup of its own.
    UIManager().ClosePopup();
    if (!Economy().UseItem(IT_Gold, needGoldAmount)) return UIManager().OpenChooseShopPopup(IT_Gold);
    // The items must arrive before the retry, or it would find the same shortage again.
    Economy().AddItems(needItemList);
    if (const auto retry = std::exchange(OnExchangeCB, {})) retry();
}

void EquipChoosePopup::SetData(bool isChar, Action equipPve, Action equipPvp, Action equipDef) {
    TitleText->SetLocalizeKey(isChar ? ChooseSurvivorTitle : EquipWeaponTitle);
    ExplainText->SetLocalizeKey(isChar ? ChooseSurvivorText : EquipWeaponText);
    // Tested before the move below, which leaves equipDef in an unspecified state.
    DEFBtn->SetActive(equipDef != nullptr);
    OnEquipPVE = std::move(equipPve);
    OnEquipPVP = std::move(equipPvp);
    OnEquipDEF = std::move(equipDef);
}

void EquipChoosePopup::Choose(const Action& equip) {
    // An empty action just closes the popup.
    if (equip) equip();
    OnClickCloseBtn();
}

void AnnounceEquipped(int toastKey) {
    Sound::instance().PlaySE("Equip");
    HubLobby().OpenToast("UI", toastKey);
}
