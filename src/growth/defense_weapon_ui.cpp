/*
 * Shows one defense weapon at a time and sells it if the player lacks it. SetWeaponUI decides
 * between level-up and purchase, and leaves the goods row in curItem while a purchase is possible.
 * Buying runs from OnClickPurchaseBtn through the confirmation popup to OnClickConfirmPurchaseBtn,
 * which either spends an item or asks the store, and both successful paths end in Grant. Price
 * display and purchase share curItem and itemPrice, so these must be set before either is used.
 */
#include "growth/defense_weapon_ui.h"
#include "data/enums/shop.h"
#include "foundation/build_switches.h"
#include "game/economy.h"
#include "game/goods.h"
#include "game/growth.h"

#include "data/game_const.h"
#include "data/tables/item.h"
#include "data/tables/shop.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "game/holdings.h"
#include "game/save/game_data.h"
#include "growth/popups.h"
#include "growth/reward_popups.h"
#include "growth/weapon_info_popup.h"
#include "lobby/main_ui_manager.h"
#include "services/sdk_manager.h"

using enum eItemType;
using enum eWeaponGroupType;

REGISTER_COMPONENT(DefenseMainWeaponDetailUI, WeaponScreen, UIBase)
REGISTER_COMPONENT(DefenseWeaponBuyPopup, UIBase)

namespace {

TEXT_KEY(MiniGunTitle, "UI", 601);
TEXT_KEY(TurretTitle, "UI", 602);
TEXT_KEY(EquippedText, "UI", 599);
TEXT_KEY(PriceShortText, "UI", 591);
TEXT_KEY(PriceShortHint, "UI", 593);

// Joins two tables: the weapon's piece item leads to a goods type, and that to the shop row. Null
// if either lookup finds nothing, which callers take as not for sale.
const cShop_Goods* GoodsOf(const cWeapon_Attribute& weapon) {
    const auto* mapping = ItemTable().GoodsItemMapping.FindBy(&cGoodsItemMapping::ItemType, weapon.PieceItemType);
    return mapping ? ShopTable().Shop_Goods.FindBy(&cShop_Goods::GoodsType, mapping->GoodsType) : nullptr;
}

}  // namespace

void DefenseMainWeaponDetailUI::UpdateUI() {
    // Comes before the base update, so that a weapon added here already counts as owned when the
    // screen is drawn.
    if (Switches().isQAMode) RedeemTestPieces();
    Title->SetLocalizeKey(curAttr->WeaponGroupType == WGT_AT ? TurretTitle : MiniGunTitle);
    WeaponScreen::UpdateUI();
}

/// Lets a tester have a defense weapon by adding its piece.
void DefenseMainWeaponDetailUI::RedeemTestPieces() {
    for (const cWeapon_Attribute& weapon : WeaponTable().Weapon_Attribute) {
        // Weapons without a piece are skipped, as there is no item that could stand for them.
        if (IsMainGroup(weapon.WeaponGroupType) || weapon.PieceItemType == IT_None) continue;
        // Spends one piece per weapon on each pass, and adds the weapon only if that piece was
        // really taken.
        if (Economy().CheckItem(weapon.PieceItemType, 1) && Economy().UseItem(weapon.PieceItemType, 1))
            Growth().AddWeapon(weapon.WeaponType);
    }
}

// Ownership picks the buttons: an owned weapon below its top level can be levelled up, one at its
// top level offers nothing, and one not owned can be bought if it has a goods row.
void DefenseMainWeaponDetailUI::SetWeaponUI(bool isLvUp) {
    IAPWeaponDesciption->SetActive(curAttr->WeaponType == eWeaponType::WT_AT3);
    const cWeaponData* owned = ShowWeapon();
    const eStatus status = !owned ? eStatus::None : owned->IsMaxLevel() ? eStatus::MaxLv : eStatus::Normal;
    LevelUpBtnObj->SetActive(status == eStatus::Normal);
    // Cleared first, since the last weapon shown may have left its goods row here. For an owned
    // weapon it stays null, which hides the shop button and stops ShowPrice.
    curItem = nullptr;
    if (status == eStatus::None) SetPurchaseWeapon(curAttr->WeaponType);
    ShopBtnObj->SetActive(curItem);
    SetStatusUI(isLvUp);
}

void DefenseMainWeaponDetailUI::SetPurchaseWeapon(eWeaponType weaponType) {
    curItem = GoodsOf(WeaponTable().Weapon_Attribute.Get(weaponType));
    itemPrice = curItem ? curItem->Price : 0;
    ShowPrice();
}

void DefenseMainWeaponDetailUI::SetStatusUI(bool isLvUp) {
    AimSlider->Owner().SetActive(curAttr->WeaponGroupType == WGT_MNG);
    PowerText->Show(WeaponTable().Weapon_Stats_Lv.Get(curAttr->WeaponType, curLevel).Power_PVE);
    MaxLevelObj->SetActive(IsLastLevel());
    ShowStats(&cWeapon_Stats_Lv_Display::Atk_PVE, 0, GameConst::MAX_ATK_PVE, isLvUp);
}

// Also runs from Update, so the price text follows changes in the player's balance or in the
// store's answer. IT_None as currency stands for a store purchase, whose price text comes from the
// SDK instead of the table.
void DefenseMainWeaponDetailUI::ShowPrice() {
    if (!curItem) return;
    const eItemType currency = curItem->ItemType;
    if (currency != IT_None && currency != IT_Gold && currency != IT_Money) return;
    MethodGold->SetActive(currency == IT_Gold);
    MethodMoney->SetActive(currency == IT_Money);
    MethodIAP->SetActive(currency == IT_None);
    if (currency == IT_None) {
        IAPPrice->SetText(SDKManager::instance().GetProductPirce(curItem->GoodsIDX));
    } else {
        (currency == IT_Gold ? GoldPrice : MoneyPrice)->SetText(GameTools::CheckItemStr(currency, itemPrice, false));
    }
}

// Reads the equipped weapon back from the game data, so it must run after a change of equipment,
// as in OnClickEquipBtn.
void DefenseMainWeaponDetailUI::ShowEquipMarks() {
    const eWeaponType equipped = GameData().DEFWeapon.at(curAttr->WeaponGroupType);
    for (const auto& cell : weaponList) cell.As<DefenseWeaponDetailList>()->SetEquipState(equipped);
    ShowEquipButton();
}

// A defense weapon has one slot, that of its group, so there is no choice of loadout to consider.
bool DefenseMainWeaponDetailUI::IsEquippedWhereChosen() const {
    return GameData().DEFWeapon.at(curAttr->WeaponGroupType) == curAttr->WeaponType;
}

void DefenseMainWeaponDetailUI::OnClickEquipBtn() {
    Growth().EquipWeapon_DEF(curAttr->WeaponGroupType, curAttr->WeaponType);
    ShowEquipMarks();
    AnnounceEquipped(EquippedText);
}

void DefenseMainWeaponDetailUI::OnClickWeaponInfo() {
    UIManager()
        .OpenPopup<DefenseWeaponInfoPopup>(eUIType::DefenseWeaponinfo)
        ->SetData(*curAttr, WeaponsOf(curAttr->WeaponGroupType));
}

// Needs a non-null curItem; SetWeaponUI shows the shop button only then.
void DefenseMainWeaponDetailUI::OnClickPurchaseBtn() {
    UIManager().OpenPopup<DefenseWeaponBuyPopup>(eUIType::DefenseWeaponBuy)->SetData(*curItem, Bound([this] {
        OnClickConfirmPurchaseBtn();
    }));
}

void DefenseMainWeaponDetailUI::OnClickConfirmPurchaseBtn() {
    // Refers to the table row and not to the member, so it stays valid when Grant leads
    // SetWeaponUI to reset curItem.
    const cShop_Goods& goods = *curItem;
    const eWeaponType bought = curAttr->WeaponType;
    if (goods.GoodsSaleType != eGoodsSaleType::GST_Item) {
        // Another weapon may have been chosen by the time that the store answers.
        Goods().BuyGoods(goods.GoodsIDX, Bound([this, bought](const RewardList&) { Grant(bought); }));
    } else if (Economy().UseItem(goods.ItemType, itemPrice)) {
        Grant(bought);
    } else if (goods.ItemType == IT_Gold) {
        UIManager().OpenChooseShopPopup(IT_Gold);
    } else {
        // Asks for the shortfall alone: at a price of 5000 with 3200 held, the popup offers 1800.
        // After the exchange the purchase starts again from its confirmation.
        UIManager()
            .OpenPopup<LessItemPopup>(eUIType::LessItem)
            ->SetData({{goods.ItemType, itemPrice - Economy().GetItemAmount(goods.ItemType)}},
                      Bound([this] { OnClickPurchaseBtn(); }), PriceShortText, PriceShortHint);
    }
}

// The weapon is added first, because the refresh and the popup both look it up among the owned
// ones. The refresh redraws whichever weapon is now on show, while the popup presents the one
// bought.
void DefenseMainWeaponDetailUI::Grant(eWeaponType type) {
    Growth().AddWeapon(type);
    SetWeaponUI(true);
    for (const auto& cell : weaponList) cell->SetUI();
    UIManager().OpenPopup<WeaponGetPopup>(eUIType::WeaponGet)->SetData(*OwnedWeapon(type), false);
}

void DefenseWeaponBuyPopup::SetData(const cShop_Goods& data, std::function<void()> callback) {
    BuyCB = std::move(callback);
    const bool forItems = data.GoodsSaleType == eGoodsSaleType::GST_Item;
    // Goods without an image of their own borrow that of their representative item.
    ItemImg->SetSprite(data.GoodsImg.empty() ? ItemTable().GetGoodsRepItem(data)->ItemImg : data.GoodsImg);
    CostItem->Owner().SetActive(forItems);
    IAPcase->Owner().SetActive(!forItems);
    if (forItems) {
        CostItem->SetData(data.ItemType, data.Price);
    } else {
        IAPcase->SetText(SDKManager::instance().GetProductPirce(data.GoodsIDX));
    }
}

void DefenseWeaponBuyPopup::OnClickBuy() {
    OnClickCloseBtn();
    // Emptying the member first lets the callback run once per SetData. The local copy also keeps
    // it alive if it reopens this popup and stores a new one.
    if (const auto buy = std::exchange(BuyCB, {})) buy();
}
