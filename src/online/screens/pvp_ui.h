#pragma once

#include <vector>

#include "data/enums/items.h"
#include "data/enums/weapons.h"
#include "lobby/ui_base.h"

class CharSlot;
class GoodsDisplay;
class Localizer;
class WeaponSlot;
namespace render {
class Particles;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

/// The lobby's screen for online battles: the loadout, the tier, the tickets and the way to a match.
class PVPUI : public UIBase {
public:
    void SetUI() override;
    void UpdateUI() override;
    void OnClickMatching();
    /// Lights the battle pass's badge if a reward of it waits.
    void SetBadgeActive();

private:
    void FixedUpdate() override { ShowTicketCount(); }
    void ShowWeapons();
    void ShowTier();
    void ShowTickets();
    void ShowTicketCount();

    void OnChangeItem(eItemType type);
    void OnChangeQuest() { SetBadgeActive(); }
    void OnClickCharBtn();
    void OnClickWeapon(eWeaponType weaponType, eWeaponGroupType groupType);
    void OnClickChangeMainWeapon();
    void OnClickTierInfo();
    void OnClickBattlePass();
    void OnClickPVPShop();
    void OnClickRanking();
    void OnClickOpenTip();

    std::vector<engine::Handle<engine::Object>> CharImg;
    engine::Handle<CharSlot> CharDisplay;
    std::vector<engine::Handle<WeaponSlot>> PVPWeaponSlot;  ///< The main weapon first.
    std::vector<engine::Handle<render::Particles>> WeaponChangeEff;
    engine::Handle<Localizer> TotalPowerText, TierText, TrophyText, PVPTicketCntText;
    engine::Handle<ui::Image> TierImg;
    engine::Handle<engine::Object> PVPNoTicketObj, BattlePassBadge;
    engine::Handle<ui::Text> RemainResetTimeText;
    engine::Handle<engine::Object> RefillObj;  ///< Says what the time is until.
    engine::Handle<GoodsDisplay> PVPTicketGoods;
    FIELDS(CharImg, CharDisplay, PVPWeaponSlot, WeaponChangeEff, TotalPowerText, TierText, TrophyText, PVPTicketCntText,
           TierImg, PVPNoTicketObj, BattlePassBadge, RemainResetTimeText, RefillObj, PVPTicketGoods)
    METHODS(OnChangeItem, OnClickChangeMainWeapon, OnClickTierInfo, OnClickBattlePass, OnClickPVPShop, OnClickRanking,
            OnClickMatching, OnClickOpenTip, OnChangeQuest)
};

/// Explains online battles. All of it is in its template.
class PVPTipPopup : public UIBase {};
