#pragma once

#include "growth/weapon_screen.h"

namespace nDataTables {
struct cShop_Goods;
}  // namespace nDataTables

/// One mini-gun or turret: buy it, level it up or equip it.
class DefenseMainWeaponDetailUI : public WeaponScreen {
public:
    /// WT_None shows the first weapon of the group.
    void SetData(eWeaponType weaponType, eWeaponGroupType groupType) { Open(weaponType, groupType); }
    void UpdateUI() override;

private:
    /// Defense weapons have no grades and are bought, never made, so neither Max nor Makeable is reached here.
    enum class eStatus { None, Normal, MaxLv, Max, Makeable };

    void Update() override { ShowPrice(); }
    void SetWeaponUI(bool isLvUp) override;
    void SetPurchaseWeapon(eWeaponType weaponType);
    void SetStatusUI(bool isLvUp);
    void ShowEquipMarks() override;
    bool IsEquippedWhereChosen() const override;
    void ShowPrice();
    void RedeemTestPieces();

    void OnClickEquipBtn();
    void OnClickWeaponInfo();
    void OnClickPurchaseBtn();
    void OnClickConfirmPurchaseBtn();
    void Grant(eWeaponType type);

    engine::Handle<engine::Object> MaxLevelObj, IAPWeaponDesciption, MethodGold, MethodMoney, MethodIAP;
    engine::Handle<ui::Text> GoldPrice, MoneyPrice, IAPPrice;
    FIELDS(MaxLevelObj, IAPWeaponDesciption, MethodGold, MethodMoney, MethodIAP, GoldPrice, MoneyPrice, IAPPrice)
    METHODS(OnClickEquipBtn, OnClickWeaponInfo, OnClickPurchaseBtn)

    const cShop_Goods* curItem = nullptr;  ///< Null for a weapon that is owned or not for sale.
    int itemPrice = 0;
};

class DefenseWeaponBuyPopup : public UIBase {
public:
    void SetData(const cShop_Goods& data, std::function<void()> callback);

private:
    void OnClickBuy();

    engine::Handle<ui::Image> ItemImg;
    engine::Handle<CostItemDisplay> CostItem;
    engine::Handle<ui::Text> IAPcase;
    FIELDS(ItemImg, CostItem, IAPcase)
    METHODS(OnClickBuy)

    std::function<void()> BuyCB;
};
