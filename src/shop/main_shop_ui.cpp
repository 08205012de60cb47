/*
 * Shows the goods of one shop tab at a time. SetData records the tab, rebuilds its list and
 * switches its toggle on, and a press on another toggle comes back to SetData through OnChangeTab.
 * Goods that are not on sale get no cell.
 */
#include "shop/main_shop_ui.h"

#include "data/enums/shop.h"
#include "data/tables/shop.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "foundation/game_tools.h"
#include "shop/goods_display.h"

REGISTER_COMPONENT(MainShopUI, UIBase)

namespace {

constexpr std::array ShopOfTab{eShopType::ST_CashShop_Cash, eShopType::ST_CashShop_Supplies,
                               eShopType::ST_CashShop_Material};

// None comes first in the enum, so Cash, with value 1, has place 0. None itself has no place and
// must not be passed.
size_t PlaceOf(MainShopUI::eTabType tab) {
    return static_cast<size_t>(tab) - 1;
}

}  // namespace

void MainShopUI::SetData(eTabType tab) {
    curType = tab;
    UpdateUI();
    ShopTab.at(PlaceOf(tab))->SetOn(true);
}

void MainShopUI::OnChangeTab(bool isOn, eTabType tab) {
    // Ignores the toggle being switched off, and also the change that SetData may cause itself,
    // since curType is already set by then.
    if (isOn && tab != curType) SetData(tab);
}

void MainShopUI::UpdateUI() {
    for (const auto& badge : ShopBadge) badge->SetActive(false);
    const bool isCash = curType == eTabType::Cash;
    CashShopScroll->Owner().SetActive(isCash);
    OtherShopScroll->Owner().SetActive(!isCash);
    const engine::TemplatePath& cell = isCash ? CashShopObj : OtherShopObj;
    engine::Object& target = isCash ? *CashShopTarget : *OtherShopTarget;
    // Only the list about to be shown is emptied; the hidden one keeps its cells until its turn.
    GameTools::DestroyChildren(target);
    (isCash ? CashShopScroll : OtherShopScroll)->SetProgress(0);

    const eShopType shop = ShopOfTab.at(PlaceOf(curType));
    for (const cShop_Goods* goods : ShopTable().Shop_Goods.AllBy(&cShop_Goods::ShopType, shop)) {
        if (IsOnSale(*goods)) GameTools::AddChild<GoodsDisplay>(target, cell.Path)->SetData(*goods, {});
    }
}
