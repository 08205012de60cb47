/*
 * Lets the player choose an item for each slot of a custom package. The choices live in
 * Economy().CustomSlotRecords and not in the cells: Choose writes a record, and ShowChoice draws a
 * cell from it. The popup repeats the package's slots in its own cells; clicking a slot lists its
 * items, and clicking an item stores it and redraws the package's cells behind the popup.
 * Confirming therefore has nothing left to save.
 */
#include "shop/custom_item_select_popup.h"

#include <algorithm>

#include "data/tables/item.h"
#include "data/tables/shop.h"
#include "data/tables/weapon.h"
#include "game/economy.h"
#include "game/hub_records.h"
#include "growth/weapon_info_popup.h"
#include "lobby/main_ui_manager.h"

REGISTER_COMPONENT(CustomSlotDisplay, ItemDisplay)
REGISTER_COMPONENT(CustomItemDisplay, ItemDisplay)
REGISTER_COMPONENT(CustomItemSelectPopup, UIBase)

namespace {

// The goods and slot numbers together identify a choice, and null means that none was made. The
// pointer leads into the list, so use it before adding another record.
cCustomPackageSlotRecord* FindChoice(const cCustomPackage_Slot& slot) {
    for (cCustomPackageSlotRecord& record : Economy().CustomSlotRecords) {
        if (record.GoodsIdx == slot.GoodsIDX && record.SlotIdx == slot.SlotIDX) return &record;
    }
    return nullptr;
}

const cWeapon_Attribute& WeaponOfPiece(eItemType piece) {
    return WeaponTable().Weapon_Attribute.GetBy(&cWeapon_Attribute::PieceItemType, piece);
}

}  // namespace

void CustomSlotDisplay::SetData(const cCustomPackage_Slot& slotData, SlotCallback onClick) {
    curSlotData = &slotData;
    OnClickCB = std::move(onClick);
    ShowChoice();
}

void CustomSlotDisplay::Choose(const cCustomPackage_ItemListGroup& item) {
    cCustomPackageSlotRecord* record = FindChoice(Slot());
    // An existing record is overwritten, which keeps one for each slot however often the player
    // changes the choice.
    if (!record) record = &Economy().CustomSlotRecords.emplace_back();
    *record = {Slot().GoodsIDX, Slot().SlotIDX, item.ItemType, item.ItemAmount};
    ShowChoice();
}

void CustomSlotDisplay::ShowChoice() {
    const cCustomPackageSlotRecord* record = FindChoice(Slot());
    const cCustomPackageSlotRecord choice = record ? *record : cCustomPackageSlotRecord{};
    // Without a record a default one is drawn. The click hands over the cell and ignores the item
    // type, so an empty slot can be clicked as well.
    ItemDisplay::SetData(choice.ItemType, choice.Amount, [this](eItemType) { OnClickCB(*this); });
    ItemObj->SetActive(!IsEmpty());
}

void CustomItemDisplay::SetData(const Group& group, const cCustomPackage_ItemListGroup& data, Callback onClick) {
    curGroupList = group;
    ItemDisplay::SetData(data.ItemType, data.ItemAmount, std::move(onClick));
    // Asked after the base SetData, which sets ItemType. Only weapon pieces get the button,
    // because OnClickInfo looks up the weapon behind the piece.
    InfoObj->SetActive(ItemTable().Item.Get(ItemType).ItemGroupType == eItemGroupType::IGT_WeaponPiece);
}

void CustomItemDisplay::OnClickInfo() {
    std::vector<const cWeapon_Attribute*> weapons;
    // Every row of the group is looked up as a weapon piece, so a group with one such piece should
    // hold nothing else.
    for (const cCustomPackage_ItemListGroup* row : curGroupList) weapons.push_back(&WeaponOfPiece(row->ItemType));
    LobbyAccess::UIManager().OpenPopup<WeaponInfoPopup>(eUIType::WeaponInfo)->SetData(WeaponOfPiece(ItemType), weapons);
}

void CustomItemSelectPopup::SetData(const Slots& packageSlots, const cCustomPackage_Slot& selectSlotData) {
    packageSlotList = packageSlots;
    curCustomSlotList.clear();
    for (const auto& cell : CustomSlotList) cell->Owner().SetActive(false);
    for (const auto& packageSlot : packageSlotList) {
        // The number of cells filled so far is the index of the next free one. The layout needs a
        // cell for each slot of the package.
        const auto cell = CustomSlotList.at(curCustomSlotList.size());
        curCustomSlotList.push_back(cell);
        cell->Owner().SetActive(true);
        cell->SetData(packageSlot->Slot(), [this](CustomSlotDisplay& slot) { OnClickSlot(slot); });
        // Opens the list for the slot the player came from, once its cell has its data.
        if (cell->Slot().SlotIDX == selectSlotData.SlotIDX) OnClickSlot(*cell);
    }
}

void CustomItemSelectPopup::OnClickSlot(CustomSlotDisplay& slot) {
    for (const auto& cell : CustomSlotList) cell->SetHighlight(&*cell == &slot);
    // All cells are hidden first, so that none remain from a longer group shown before.
    for (const auto& cell : CustomItemList) cell->Owner().SetActive(false);

    const auto group = ShopTable().CustomPackage_ItemListGroup.All(slot.Slot().ItemListGroupIDX);
    for (size_t i = 0; i < group.size(); ++i) {
        CustomItemDisplay& cell = *CustomItemList.at(i);
        cell.Owner().SetActive(true);
        // The row pointer is captured, not the local group, which is gone by the time of a click.
        // The slot is captured by reference and must outlive the item cells' callbacks.
        cell.SetData(group, *group[i], [this, row = group[i], &slot](eItemType) { OnClickItem(*row, slot); });
    }
    ExplainText->SetLocalizeKey(slot.Slot().Explain);
}

void CustomItemSelectPopup::OnClickItem(const cCustomPackage_ItemListGroup& data, CustomSlotDisplay& selectSlot) {
    selectSlot.Choose(data);
    for (const auto& packageSlot : packageSlotList) {
        // The popup's own cell was redrawn by Choose; these are the package's cells, and a handle
        // that is empty is skipped.
        if (packageSlot) packageSlot->ShowChoice();
    }
}

void CustomItemSelectPopup::OnClickConfirm() {
    const auto empty = std::ranges::find_if(curCustomSlotList, [](const auto& cell) { return cell->IsEmpty(); });
    // An unfilled slot keeps the popup open and is selected instead, so confirming leads through
    // the empty slots one by one.
    if (empty != curCustomSlotList.end()) return OnClickSlot(**empty);
    UIManager().ClosePopup();
}
