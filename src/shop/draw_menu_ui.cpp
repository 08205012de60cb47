#include "shop/draw_menu_ui.h"

#include "data/tables/draw.h"
#include "data/text_key.h"
#include "engine/ui/text.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "game/covers.h"
#include "game/draws.h"
#include "game/economy.h"
#include "game/hub_records.h"
#include "game/lobby.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/tutorials.h"
#include "lobby/attention.h"
#include "lobby/main_ui_manager.h"
#include "lobby/tutorial_ids.h"
#include "services/sdk_manager.h"
#include "shop/draw_level_panel.h"
#include "shop/draw_probabilities_popup.h"
#include "shop/draw_result_popup.h"
#include "shop/point_shop_popup.h"

using enum eDrawSystemType;
using enum eItemType;

REGISTER_COMPONENT(DrawMenuUI, UIBase)
REGISTER_COMPONENT(DrawConfirmPopup, UIBase)

namespace {

TEXT_KEY(DrawsLeftText, "UI", 215);
TEXT_KEY(NoAdvertisementText, "UI", 428);
constexpr int GuideTickets = 10;

const cDrawSystem& SystemRow(eDrawSystemType type) {
    return DrawTable().DrawSystem.Get(type);
}

bool IsGift(eDrawSystemType type) {
    return type == DST_DailyGift_Draw || type == DST_FreeGift_Draw;
}

int TabOf(eDrawSystemType type) {
    return engine::ToInt(type) - engine::ToInt(DST_Weapon_Draw);
}

int LevelCounter(eDrawSystemType type) {
    return Reports().GetRecordData(SystemRow(type).LvupConditionType);
}

/// The callback of a draw that is about to be made. It replays the results from how things stand now.
GameDraws::DrawCallback Reveal(UIBase& asker, eDrawSystemType type, std::function<void()> then) {
    return asker.Bound([type, then = std::move(then), inventory = LobbyAccess::GameData().GetInventory(),
                        counter = LevelCounter(type)](const std::vector<cDrawData>& results) {
        if (!results.empty()) {
            const auto popup = LobbyAccess::UIManager().OpenPopup<DrawResultPopup>(eUIType::DrawResult);
            popup->SetData(type, inventory, counter, results);
        }
        then();
    });
}

}  // namespace

void DrawMenuUI::SetData(eDrawSystemType type) {
    curType = type;
    UpdateUI();
}

void DrawMenuUI::UpdateUI() {
    if (!GameData().DrawGuideSetup && IsGuideDue()) GiveGuideTickets();
    SetBadge();

    const bool gift = IsGift(curType);
    Draw10BtnObj->SetActive(!gift);
    Draw1Cost->Owner().SetActive(!gift);
    RemainText->Owner().SetActive(gift);
    AdsObj->SetActive(gift && attention::IsGiftDrawReady(curType));
    if (gift) ShowGift();
    useGold1 = !gift && ShowPrice(*Draw1Cost, 1);
    useGold10 = !gift && ShowPrice(*Draw10Cost, multiDrawCnt);

    DrawLvObj->SetDrawLvInfo(curType, LevelCounter(curType));
    DrawTab.at(TabOf(curType))->SetOn(true);
    if (!std::exchange(GameData().KD_frist_Draw_Menu, true)) {
        SDKManager::instance().SendAnalytics("KD_frist_Draw_Menu");
        Saving().SaveGameData();
    }
    if (IsGuideDue()) Tutorials().PlayTuto(Tutorial::FirstDraw);
    init = true;
}

void DrawMenuUI::ChooseTab(bool chosen, eDrawSystemType type) {
    if (chosen && type != curType) SetData(type);
}

bool DrawMenuUI::IsGuideDue() const {
    return curType == DST_Weapon_Draw && !Tutorials().GetTutoState(Tutorial::FirstDraw);
}

/// The counter leaves them out for now: the guide has yet to hand them over.
void DrawMenuUI::GiveGuideTickets() {
    Economy().AddItem(IT_Weapon_Ticket, GuideTickets);
    weaponTicketDisplay->SetAmount(fmt::to_string(Economy().GetItemAmount(IT_Weapon_Ticket) - GuideTickets));
    GameData().DrawGuideSetup = true;
}

void DrawMenuUI::SetBadge() {
    DrawBadge.at(TabOf(DST_Weapon_Draw))->SetActive(Economy().CheckItem(IT_Weapon_Ticket, 1));
    DrawBadge.at(TabOf(DST_Character_Draw))->SetActive(Economy().CheckItem(IT_Character_Ticket, 1));
    for (const eDrawSystemType gift : {DST_DailyGift_Draw, DST_FreeGift_Draw}) {
        DrawBadge.at(TabOf(gift))->SetActive(attention::IsGiftDrawReady(gift));
    }
}

void DrawMenuUI::ShowGift() {
    if (!attention::IsGiftDrawReady(curType)) return ShowWait();
    const int limit = SystemRow(curType).DrawLimitCount;
    RemainText->SetText(Localize::Format("UI", DrawsLeftText, limit - GameData().DrawRecordOf(curType).Count, limit));
}

void DrawMenuUI::ShowWait() {
    RemainText->SetText(GameTools::GetTimeStr(GameData().DrawRecordOf(curType).ReDrawTime - LocalNow()));
}

void DrawMenuUI::FixedUpdate() {
    if (IsGift(curType) && GameData().DrawRecordOf(curType).ReDrawTime > LocalNow()) ShowWait();
}

bool DrawMenuUI::ShowPrice(CostItemDisplay& cost, int amount) const {
    const cDrawSystem& draw = SystemRow(curType);
    const bool inGold = !Economy().CheckItem(draw.ItemType, amount * draw.ItemAmount);
    cost.SetData(inGold ? IT_Gold : draw.ItemType, amount * (inGold ? draw.GoldAmount : draw.ItemAmount));
    return inGold;
}

void DrawMenuUI::Draw(int amount) {
    const auto refresh = Bound([this] { UpdateUI(); });
    if (IsGift(curType)) {
        if (amount == 1) DrawGift();
    } else if ((amount == 1 ? useGold1 : useGold10) && !GameData().Today_Draw_Confirm) {
        UIManager().OpenPopup<DrawConfirmPopup>(eUIType::DrawConfirm)->SetData(curType, amount, refresh);
    } else {
        Draws().DrawItem(curType, amount, Reveal(*this, curType, refresh));
    }
}

void DrawMenuUI::DrawGift() {
    if (!attention::IsGiftDrawReady(curType)) return;
    const auto reveal = Reveal(*this, curType, [this] { UpdateUI(); });
    SDKManager::instance().ShowRewardAds([type = curType, reveal] { Draws().DrawItem(type, 1, reveal); },
                                         [] {
                                             Covers().SetBlock(false);
                                             HubLobby().OpenToast("UI", NoAdvertisementText);
                                         });
}

void DrawMenuUI::OnClickProbability() {
    UIManager().OpenPopup<DrawProbabilitiesPopup>(eUIType::DrawProbabilities)->SetData(curType);
}

void DrawMenuUI::OnClickMileageShopBtn() {
    UIManager().OpenPopup<PointShopPopup>(eUIType::PointShop)->SetData(eShopType::ST_MileageShop);
}

void DrawConfirmPopup::SetData(eDrawSystemType curSystemType, int itemCount, std::function<void()> callback) {
    const auto reveal = Reveal(*this, curSystemType, [callback = std::move(callback)] {
        GameData().Today_Draw_Confirm = true;
        callback();
        Saving().SaveGameData();
    });
    costItem->SetData(IT_Gold, itemCount * SystemRow(curSystemType).GoldAmount, [=, this](eItemType) {
        OnClickCloseBtn();
        Draws().DrawItem(curSystemType, itemCount, reveal);
    });
}
