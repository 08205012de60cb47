/*
 * Shows an item with its picture, texts, marks and amount, and handles presses on it. SetData
 * stores type, amount and callback, then fills whichever parts the cell has from the item table.
 * The two variants differ in the amount: InvenItemDisplay writes what the player holds,
 * CostItemDisplay a text made for a cost. Their OnChangeItem refreshes that text when the changed
 * type is their own.
 */
#include "lobby/widgets/item_display.h"

#include "data/enums/items.h"
#include "data/enums/navigation.h"
#include "data/reward_data.h"
#include "data/tables/item.h"
#include "foundation/game_tools.h"
#include "game/economy.h"
#include "game/lobby.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "lobby/main_ui_manager.h"

REGISTER_COMPONENT(ItemDisplay)
REGISTER_COMPONENT(InvenItemDisplay, ItemDisplay)
REGISTER_COMPONENT(CostItemDisplay, ItemDisplay)

void ItemDisplay::SetData(eItemType type, int amount, Callback onClick) {
    ItemType = type;
    Amount = amount;
    OnClickAction = std::move(onClick);
    const cItem* item = ItemTable().Item.Find(type);
    // For a type without a table row, picture, texts and amount text stay as they were; only the
    // three members above have changed.
    if (!item) return;

    if (ItemImage) ItemImage->SetSprite(item->ItemImg);
    if (ItemName) ItemName->SetLocalize("Goods", item->ItemName);
    if (ItemExplain) ItemExplain->SetLocalize("Goods", item->ItemDescription);
    ShowItemMarks(*item, ItemBg, RarityImg, PieceIcon);
    SetAmount(amount);
}

void ShowItemMarks(const cItem& item, const engine::OptionalHandle<ui::Image>& ground,
                   const engine::OptionalHandle<ui::Image>& rarity,
                   const engine::OptionalHandle<engine::Object>& pieceIcon) {
    // A colour code that cannot be parsed leaves the present colour in place.
    if (ground) ground->Color = engine::Color::Parse(item.ItemBackGroundColorCode).value_or(ground->Color);
    if (rarity) {
        rarity->SetSprite(item.RarityImg);
        // Set both ways, since a reused cell may have hidden or shown the mark for its last item.
        rarity->Owner().SetActive(!item.RarityImg.empty());
    }
    if (pieceIcon) pieceIcon->SetActive(item.PuzzleIcon);
}

void ItemDisplay::SetData(const cRewardData& reward, Callback onClick) {
    SetData(reward.ItemType, reward.Amount, std::move(onClick));
}

void ItemDisplay::SetAmount(int amount) {
    SetAmount(engine::Format("x{0}", amount));
}

void ItemDisplay::SetAmount(const std::string& text) {
    if (ItemAmount) ItemAmount->SetText(text);
}

void ItemDisplay::SetHighlight(bool on) {
    if (HighlightObj) HighlightObj->SetActive(on);
}

void ItemDisplay::OnClickBtn() {
    // Calls a copy, so the callback may fill this cell anew and replace OnClickAction while it
    // runs.
    if (const Callback action = OnClickAction) action(ItemType);
}

void ShowRewards(const std::vector<engine::Handle<ItemDisplay>>& cells, const std::vector<cRewardData>& rewards,
                 const ItemDisplay::Callback& onClick) {
    for (size_t i = 0; i < cells.size(); ++i) {
        // Spare cells are hidden: 3 rewards in 5 cells switch off the last two. Rewards beyond the
        // last cell are not shown.
        cells[i]->Owner().SetActive(i < rewards.size());
        if (i < rewards.size()) cells[i]->SetData(rewards[i], onClick);
    }
}

void ShowItemInfo(eItemType type) {
    HubLobby().OpenItemInfo(type);
}

void InvenItemDisplay::SetData(eItemType type, Callback onClick) {
    // IT_None leaves the cell exactly as it is. For other types the amount comes from the player's
    // holdings, not from the caller.
    if (type != eItemType::IT_None) ItemDisplay::SetData(type, Economy().GetItemAmount(type), std::move(onClick));
}

void InvenItemDisplay::SetAmount(int amount) {
    // Energy is shown against its maximum, as in "12 / 30", other items as the bare number without
    // the "x" of the base class.
    SetAmount(ItemType == eItemType::IT_Energy
                  ? engine::Format("{0} / {1}", amount, LobbyAccess::GameData().PlayerData.MaxEnergy)
                  : std::to_string(amount));
}

void InvenItemDisplay::OnChangeItem(eItemType type) {
    if (type == ItemType) SetAmount(Economy().GetItemAmount(type));
}

void InvenItemDisplay::OnClickBtn() {
    using enum eItemType;
    using enum eNaviPositionType;
    // Place returns a callable, which is run at once.
    const auto openShop = [](eNaviPositionType tab) { Place(tab)(); };
    switch (ItemType) {
        case IT_Energy: LobbyAccess::UIManager().OpenPopup(eUIType::EnergyShop); break;
        case IT_Gold:
        case IT_Money: openShop(NPT_MainShop_Cash); break;
        case IT_Grenade_Item:
        case IT_HealKit_Item: openShop(NPT_MainShop_Supplies); break;
        // A press on a ticket does nothing; without these cases it would fall to the default and
        // open the material tab.
        case IT_Weapon_Ticket:
        case IT_Character_Ticket: break;
        default: openShop(NPT_MainShop_Material); break;
    }
}

void CostItemDisplay::SetAmount(int amount) {
    SetAmount(GameTools::CheckItemStr(ItemType, amount, false));
}

void CostItemDisplay::OnChangeItem(eItemType type) {
    // The cost stays as stored in Amount; only its text is made again. InvenItemDisplay instead
    // reads the new holding.
    if (type == ItemType) SetAmount(Amount);
}
