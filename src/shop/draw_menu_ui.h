#pragma once

#include <vector>

#include "data/enums/shop.h"
#include "engine/ui/button.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/item_display.h"

class DrawLevelPanel;

/// The draw screen: two draws that cost tickets or gold, and two gifts that cost an advertisement.
class DrawMenuUI : public UIBase {
public:
    void SetData(eDrawSystemType type);
    void UpdateUI() override;
    void OnClickDraw10() { Draw(multiDrawCnt); }

private:
    static constexpr int multiDrawCnt = 10;

    void OnClickDraw1() { Draw(1); }
    void OnClickProbability();
    void OnClickMileageShopBtn();
    void OnClickDrawLvInfo() { DrawLvInfoObj->SetActive(true); }
    void OnChangeValueWeapon(bool on) { ChooseTab(on && init, eDrawSystemType::DST_Weapon_Draw); }
    void OnChangeValueCharacter(bool on) { ChooseTab(on, eDrawSystemType::DST_Character_Draw); }
    void OnChangeValueDaily(bool on) { ChooseTab(on, eDrawSystemType::DST_DailyGift_Draw); }
    void OnChangeValueFree(bool on) { ChooseTab(on, eDrawSystemType::DST_FreeGift_Draw); }
    void FixedUpdate() override;

    void ChooseTab(bool chosen, eDrawSystemType type);
    bool IsGuideDue() const;
    void GiveGuideTickets();
    void SetBadge();
    void ShowGift();
    void ShowWait();
    /// Gives whether the price is in gold.
    bool ShowPrice(CostItemDisplay& cost, int amount) const;
    void Draw(int amount);
    void DrawGift();

    std::vector<engine::Handle<ui::Toggle>> DrawTab;
    std::vector<engine::Handle<engine::Object>> DrawBadge;
    engine::Handle<engine::Object> AdsObj, Draw10BtnObj, DrawLvInfoObj;
    engine::Handle<ui::Text> RemainText;
    engine::Handle<CostItemDisplay> Draw1Cost, Draw10Cost;
    engine::Handle<DrawLevelPanel> DrawLvObj;
    engine::Handle<InvenItemDisplay> weaponTicketDisplay;
    FIELDS(DrawTab, DrawBadge, AdsObj, Draw10BtnObj, DrawLvInfoObj, RemainText, Draw1Cost, Draw10Cost, DrawLvObj,
           weaponTicketDisplay)
    METHODS(OnClickDraw1, OnClickDraw10, OnClickProbability, OnClickMileageShopBtn, OnClickDrawLvInfo,
            OnChangeValueWeapon, OnChangeValueCharacter, OnChangeValueDaily, OnChangeValueFree)

    eDrawSystemType curType = eDrawSystemType::DST_Weapon_Draw;
    bool useGold1 = false;
    bool useGold10 = false;
    bool init = false;
};

/// Asks before gold is spent on a draw for the first time in a day.
class DrawConfirmPopup : public UIBase {
public:
    void SetData(eDrawSystemType curSystemType, int itemCount, std::function<void()> callback);

private:
    engine::Handle<CostItemDisplay> costItem;
    FIELDS(costItem)
};
