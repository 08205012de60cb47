#pragma once

#include <functional>
#include <vector>

#include "lobby/ui_base.h"
#include "lobby/widgets/item_display.h"

namespace nDataTables {
struct cCustomPackage_ItemListGroup;
struct cCustomPackage_Slot;
}  // namespace nDataTables

/// A slot of a package that the player fills. It shows the choice that the hub remembers.
class CustomSlotDisplay : public ItemDisplay {
public:
    using SlotCallback = std::function<void(CustomSlotDisplay&)>;

    void SetData(const nDataTables::cCustomPackage_Slot& slotData, SlotCallback onClick);
    /// Holds that item for the rest of the run.
    void Choose(const nDataTables::cCustomPackage_ItemListGroup& item);
    void ShowChoice();
    bool IsEmpty() const { return ItemType == eItemType::IT_None; }
    const nDataTables::cCustomPackage_Slot& Slot() const { return *curSlotData; }

private:
    engine::Handle<engine::Object> ItemObj;
    FIELDS(ItemObj)

    const nDataTables::cCustomPackage_Slot* curSlotData = nullptr;
    SlotCallback OnClickCB;
};

/// One of the items that a slot offers.
class CustomItemDisplay : public ItemDisplay {
public:
    using Group = std::vector<const nDataTables::cCustomPackage_ItemListGroup*>;

    void SetData(const Group& group, const nDataTables::cCustomPackage_ItemListGroup& data, Callback onClick);

private:
    void OnClickInfo();

    engine::Handle<engine::Object> InfoObj;
    FIELDS(InfoObj)
    METHODS(OnClickInfo)

    Group curGroupList;
};

/// Where the player picks an item for each open slot of a package.
class CustomItemSelectPopup : public UIBase {
public:
    using Slots = std::vector<engine::Handle<CustomSlotDisplay>>;

    void SetData(const Slots& packageSlots, const nDataTables::cCustomPackage_Slot& selectSlotData);

private:
    void OnClickSlot(CustomSlotDisplay& slot);
    void OnClickItem(const nDataTables::cCustomPackage_ItemListGroup& data, CustomSlotDisplay& selectSlot);
    void OnClickConfirm();

    Slots CustomSlotList;
    std::vector<engine::Handle<CustomItemDisplay>> CustomItemList;
    engine::Handle<Localizer> ExplainText;
    FIELDS(CustomSlotList, CustomItemList, ExplainText)
    METHODS(OnClickConfirm)

    Slots packageSlotList, curCustomSlotList;
};
