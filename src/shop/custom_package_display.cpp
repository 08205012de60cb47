#include <algorithm>
#include <ranges>

#include "data/reward_data.h"
#include "data/tables/shop.h"
#include "data/text_key.h"
#include "engine/scene/template.h"
#include "foundation/game_tools.h"
#include "game/goods.h"
#include "lobby/main_ui_manager.h"
#include "shop/custom_item_select_popup.h"
#include "shop/package_display.h"

/// A package with fixed slots and slots that the player fills before buying it.
class CustomPackageDisplay : public PackageDisplay {
public:
    void SetData(const cShop_Goods& goods, const cPackage_Attribute& attr) override;
    void OnClickBtn() override;

private:
    void AddFixedSlot(const cCustomPackage_Slot& slot);
    void AddCustomSlot(const cCustomPackage_Slot& slot);
    void OnClickSlotItem(const CustomSlotDisplay& slot);
    /// What the slots hold. A choice joins an earlier entry of the same item.
    RewardList Contents() const;

    engine::TemplatePath FixItemObj, CustomItemObj, CustomWeaponItemObj;
    engine::Handle<engine::Object> RewardTarget;
    FIELDS(FixItemObj, CustomItemObj, CustomWeaponItemObj, RewardTarget)

    std::vector<engine::Handle<engine::Object>> rewardObjList;  ///< The slots that the last fill made.
    std::vector<const cCustomPackage_Slot*> slotDataList;
    RewardList fixedItems;
    CustomItemSelectPopup::Slots customSlotList;
};

REGISTER_COMPONENT(CustomPackageDisplay, PackageDisplay, GoodsDisplay)

namespace {

TEXT_KEY(FillEverySlotText, "UI", 516);

}  // namespace

void CustomPackageDisplay::SetData(const cShop_Goods& goods, const cPackage_Attribute& attr) {
    PackageDisplay::SetData(goods, attr);
    for (auto slot = rewardObjList.rbegin(); slot != rewardObjList.rend(); ++slot) {
        if (*slot) engine::Destroy(*slot);
    }
    rewardObjList.clear();
    fixedItems.clear();
    customSlotList.clear();
    slotDataList = ShopTable().CustomPackage_Slot.All(attr.GoodsIDX);
    for (const cCustomPackage_Slot* slot : slotDataList) slot->UseCustom ? AddCustomSlot(*slot) : AddFixedSlot(*slot);
}

void CustomPackageDisplay::AddFixedSlot(const cCustomPackage_Slot& slot) {
    const auto& item = ShopTable().CustomPackage_ItemListGroup.Get(slot.ItemListGroupIDX);
    fixedItems.push_back({item.ItemType, item.ItemAmount});
    const auto cell = GameTools::AddChild<ItemDisplay>(*RewardTarget, FixItemObj.Path);
    cell->SetData(fixedItems.back(), ShowItemInfo);
    rewardObjList.emplace_back(&cell->Owner());
}

void CustomPackageDisplay::AddCustomSlot(const cCustomPackage_Slot& slot) {
    const engine::TemplatePath& look = slot.UseWeaponSlot ? CustomWeaponItemObj : CustomItemObj;
    customSlotList.push_back(GameTools::AddChild<CustomSlotDisplay>(*RewardTarget, look.Path));
    customSlotList.back()->SetData(slot, [this](const CustomSlotDisplay& cell) { OnClickSlotItem(cell); });
    rewardObjList.emplace_back(&customSlotList.back()->Owner());
}

void CustomPackageDisplay::OnClickSlotItem(const CustomSlotDisplay& slot) {
    UIManager().OpenPopup<CustomItemSelectPopup>(eUIType::CustomItemSelect)->SetData(customSlotList, slot.Slot());
}

RewardList CustomPackageDisplay::Contents() const {
    RewardList items = fixedItems;
    for (const auto& slot : customSlotList) {
        const auto same = std::ranges::find(items, slot->ItemType, &cRewardData::ItemType);
        if (same == items.end()) {
            items.push_back({slot->ItemType, slot->Amount});
        } else {
            same->Amount += slot->Amount;
        }
    }
    return items;
}

void CustomPackageDisplay::OnClickBtn() {
    if (std::ranges::any_of(customSlotList, [](const auto& slot) { return slot->IsEmpty(); })) {
        return UIManager().OpenToast("UI", FillEverySlotText);
    }
    Goods().BuyGoods(PackageAttr->GoodsIDX, 1, Contents(), Bound([this](const RewardList&) { Refill(); }));
}
