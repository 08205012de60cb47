/*
 * Shows the player's online loadout, tier and tickets, and opens the screens and popups behind the
 * buttons. SetUI draws everything; afterwards item changes redraw the tickets, quest changes the
 * badge, and the fixed update the ticket count with its countdown. What is drawn is read afresh
 * from GameData, so a handler has to change the data before it calls a Show method. ShowTier also
 * writes: it stores the tier that it derives from the trophies.
 */
#include "online/screens/pvp_ui.h"

#include "data/game_const.h"
#include "data/tables/pvp.h"
#include "data/tables/quest.h"
#include "data/tables/shop.h"
#include "engine/render/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "game/leaderboard.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "growth/char_detail_ui.h"
#include "growth/weapon_detail_ui.h"
#include "lobby/main_ui_manager.h"
#include "net/enemy_init_data.h"
#include "services/sdk_manager.h"
#include "shop/goods_display.h"
#include "shop/point_shop_popup.h"

REGISTER_COMPONENT(PVPUI, UIBase)
REGISTER_COMPONENT(PVPTipPopup, UIBase)

namespace {

// True when a quest from the pass's free or paid category is cleared but its reward not yet
// received. A quest without a record counts as not cleared.
bool HasUnclaimedPassReward(const cGameData& saved) {
    const cShop_Goods& goods = ShopTable().Shop_Goods.GetBy(&cShop_Goods::ShopType, eShopType::ST_BattlePass);
    // The pass is found through the shop: the GoodsIDX of its shop entry is also the key of its
    // own row.
    const cPassSystem_Attribute& pass = ShopTable().PassSystem_Attribute.Get(goods.GoodsIDX);
    return QuestTable().Quest_Attribute.FindIf([&](const cQuest_Attribute& quest) {
        const eQuestCategoryType category = quest.QuestCategoryType;
        if (category != pass.FreeQuestCategoryType && category != pass.PaidQuestCategoryType) return false;
        const auto record = saved.QuestRecord.find(quest.QuestIDX);
        return record != saved.QuestRecord.end() && record->second.isClear() && !record->second.isReceived;
    });
}

}  // namespace

void PVPUI::SetUI() {
    UpdateUI();
    // std::exchange sets the flag and returns its old value, so the event is sent only on the
    // first visit. Saving at once keeps a restart from sending it again.
    if (!std::exchange(GameData().KD_frist_PVP_Mode, true)) {
        SDKManager::instance().SendAnalytics("KD_frist_PVP_Mode");
        Saving().SaveGameData();
    }
    SetBadgeActive();
}

void PVPUI::UpdateUI() {
    CharDisplay->SetData(GameData().PVPChar(), [this] { OnClickCharBtn(); });
    // The images follow the order of the character types, which count from 1 here: type 3 shows
    // CharImg[2].
    ShowOnly(CharImg, engine::ToInt(GameData().PVPChar().CharType) - 1);
    ShowWeapons();
    TotalPowerText->SetLocalizeParam(OwnOnlineProfile().Char_Power);
    ShowTier();
    ShowTickets();
}

void PVPUI::ShowWeapons() {
    for (int slot = 0; slot < std::ssize(PVPWeaponSlot); ++slot) {
        // The slot number is the distance from the main group, so changing the main group shifts
        // what all the slots show.
        const eWeaponGroupType group = WeaponGroupAfter(GameData().PVPMainWeaponGroupType, slot);
        PVPWeaponSlot[slot]->SetUI(GameData().GetPVPWeapon(group), group, std::bind_front(&PVPUI::OnClickWeapon, this));
    }
}

void PVPUI::ShowTier() {
    const cTierDatas& tier = PVPTable().TierDatas.GetInRangeOrLast(GameData().PVPTrophy);
    // Kept in GameData because PvpInfoPopup looks its tier up by this value instead of deriving it
    // from the trophies.
    GameData().PVPTierType = tier.BattleModeTierType;
    TierText->SetLocalizeParam(engine::ToInt(tier.BattleModeTierType));
    TierImg->SetSprite(tier.IconName);
    TrophyText->SetLocalizeParam(GameData().PVPTrophy);
}

void PVPUI::ShowTickets() {
    // The table must hold such an entry, as the pointer is dereferenced below.
    const cShop_Goods* ticket = ShopTable().Shop_Goods.FindIf([](const cShop_Goods& goods) {
        return goods.GoodsType == eGoodsType::GT_PvpPlay_Ticket && goods.ItemType != eItemType::IT_None;
    });
    PVPTicketGoods->SetData(*ticket, {});
    ShowTicketCount();
    // The count and the no-ticket object have opposite conditions, so one of them is shown at a
    // time.
    PVPTicketCntText->Owner().SetActive(GameData().PVPTicket() > 0);
    PVPNoTicketObj->SetActive(GameData().PVPTicket() <= 0);
}

/// Full tickets refill nothing: the time until the reset is shown only while some are spent.
void PVPUI::ShowTicketCount() {
    const bool refills = GameData().PVPTicket() < GameConst::BASE_PVP_TICKET_MAX;
    RefillObj->SetActive(refills);
    RemainResetTimeText->Owner().SetActive(refills);
    // Worked out anew on each fixed update, because the remaining time changes without any event
    // to announce it.
    RemainResetTimeText->SetText(GameTools::GetTimeStr(GameTools::GetResetTime() - LocalNow()));
    PVPTicketCntText->SetLocalizeParam(GameData().PVPTicket(), GameConst::BASE_PVP_TICKET_MAX);
}

void PVPUI::SetBadgeActive() {
    BattlePassBadge->SetActive(HasUnclaimedPassReward(GameData()));
}

void PVPUI::OnChangeItem(eItemType type) {
    if (type == eItemType::IT_PvpPlay_Ticket) ShowTickets();
}

// ---- Buttons

void PVPUI::OnClickCharBtn() {
    const auto screen = UIManager().OpenUI<CharDetailUI>(eUIType::CharacterDetail);
    screen->SetData(GameData().PVPCharType);
    screen->SetEquipMode(eEquipMode::PVP);
}

void PVPUI::OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType) {
    UIManager().OpenUI<WeaponDetailUI>(eUIType::WeaponDetail)->SetData(weaponType, groupType, false);
}

void PVPUI::OnClickChangeMainWeapon() {
    // Moves on by one group. ShowWeapons starts from this value, so it has to run after the
    // assignment.
    GameData().PVPMainWeaponGroupType = WeaponGroupAfter(GameData().PVPMainWeaponGroupType, 1);
    Saving().SaveGameData();
    ShowWeapons();
    for (const auto& effect : WeaponChangeEff) effect->Play();
}

void PVPUI::OnClickTierInfo() {
    UIManager().OpenPopup(eUIType::PvpInfo);
}

void PVPUI::OnClickBattlePass() {
    UIManager().OpenPopup(eUIType::PvpBattlePass);
}

void PVPUI::OnClickPVPShop() {
    UIManager().OpenPopup<PointShopPopup>(eUIType::PointShop)->SetData(eShopType::ST_PvpShop);
}

void PVPUI::OnClickRanking() {
    Leaderboard().OpenRankingUI();
}

// Tickets are not checked here; PVPMatchingPopup decides between the search and the ticket shop.
void PVPUI::OnClickMatching() {
    UIManager().OpenPopup(eUIType::PvpMatching);
}

void PVPUI::OnClickOpenTip() {
    UIManager().OpenPopup(eUIType::PvpTip);
}
