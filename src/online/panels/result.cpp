/*
 * Shows how an online battle ended and leads on to the exit, by way of an advertisement offer when
 * one is due. The result panel keeps a copy of its data, gives each profile to a ResultCard, and
 * reads the rest for the footer, the rewards and the tier-up notice. Its exit delegate is handed
 * on to the offer panel, so either panel can finish the flow. UI_Init has to run first on both,
 * since the buttons rely on what it stores.
 */
#include "online/panels/result.h"
#include "data/enums/quests.h"
#include "data/enums/weapons.h"
#include "game/covers.h"
#include "game/economy.h"
#include "game/reports.h"
#include "game/save/saving.h"

#include "battle/director/director.h"
#include "battle/link.h"
#include "data/reward_data.h"
#include "data/tables/pvp.h"
#include "data/tables/weapon.h"
#include "data/text_key.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "game/save/game_data.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/cards.h"
#include "lobby/widgets/item_display.h"
#include "lobby/widgets/toast.h"
#include "services/sdk_manager.h"

REGISTER_COMPONENT(ResultCard, FighterCard)
REGISTER_COMPONENT(PVP_RESULT_UI_Script, BattlePanel)
REGISTER_COMPONENT(PVP_ADS_REWARD_UI_Script, BattlePanel)

namespace {

TEXT_KEY(WinnerTrophyText, "UI", 249);
TEXT_KEY(LoserTrophyText, "UI", 250);
// Tabs run from 0 to 2, while the buttons' names end in 1 to 3.
constexpr int WeaponTabs = 3;
constexpr float TierUpDelay = 1;
constexpr float TierUpSeconds = 2.5f;
TEXT_KEY(AdFailedText, "UI", 257);
// This text and the next are the ones that PVP_DISCON_LOSE_UI_Script shows for the same end
// reason.
TEXT_KEY(ServerLostText, "UI", 2191);
TEXT_KEY(FriendServerLostText, "UI", 2192);
TEXT_KEY(OverWhileAwayText, "UI", 2194);
TEXT_KEY(FriendOverWhileAwayText, "UI", 2195);

}  // namespace

// ---- A player's card

void ResultCard::Show(const ENEMY_INIT_DATA& profile, bool won, int trophyChange) {
    // The profile is kept because Weapon_Button_Init reads the weapons from it whenever a tab is
    // chosen.
    FighterCard::Show(Profile = profile);
    Win_BG_OJ->SetActive(won);
    Lose_BG_OJ->SetActive(!won);
    Undecided_BG_OJ->SetActive(false);
    // Switched on again, since ShowUndecided may have hidden it.
    Trophy_Localizer->Owner().Parent()->SetActive(true);
    Trophy_Localizer->SetLocalize("UI", won ? WinnerTrophyText : LoserTrophyText, trophyChange);
}

void ResultCard::ShowUndecided(const ENEMY_INIT_DATA& profile, std::optional<int> trophyChange) {
    FighterCard::Show(Profile = profile);
    Win_BG_OJ->SetActive(false);
    Lose_BG_OJ->SetActive(false);
    Undecided_BG_OJ->SetActive(true);
    // An unknown change hides the whole trophy line, where a 0 would claim that nothing was lost.
    Trophy_Localizer->Owner().Parent()->SetActive(trophyChange.has_value());
    if (trophyChange) Trophy_Localizer->SetLocalize("UI", LoserTrophyText, *trophyChange);
}

void ResultCard::Weapon_Button_Init(int tab) {
    ShowOnly(Active_Img_OJ, tab);
    const auto show = [this](eWeaponType type, int grade, int level) {
        const cWeapon_Attribute* weapon = WeaponTable().Weapon_Attribute.Find(type);
        // A weapon type without a table row leaves the pointer null, and the display is hidden.
        Weapon_WeaponDisplay->Owner().SetActive(weapon);
        if (weapon) Weapon_WeaponDisplay->SetUI(*weapon, grade, level, {});
    };
    switch (WeaponGroupAfter(Profile.Char_Main_Weapon_Group_Type, tab)) {
        case eWeaponGroupType::WGT_SG:
            return show(Profile.SG_Weapon_Type, Profile.SG_Weapon_Grade, Profile.SG_Weapon_Level);
        case eWeaponGroupType::WGT_MG:
            return show(Profile.MG_Weapon_Type, Profile.MG_Weapon_Grade, Profile.MG_Weapon_Level);
        default: return show(Profile.AR_Weapon_Type, Profile.AR_Weapon_Grade, Profile.AR_Weapon_Level);
    }
}

// ---- The result

void PVP_RESULT_UI_Script::UI_Init(const PVP_RESULT_UI_DATA& data, Delegate_Void exit) {
    // The copy outlives this call: the tier-up routine reads it after its delay, and the buttons
    // read it later still.
    PVP_Result_UI_Data = data;
    UI_Exit_Del = std::move(exit);
    if (data.End_Reason == PVP_END_REASON::SERVER_LOST) {
        // Both lost it, and what it cost the other is not known here.
        Player->ShowUndecided(data.Player, data.Player_Trophy);
        // The empty optional hides the opponent's trophy line.
        Enemy->ShowUndecided(data.Enemy, {});
    } else {
        // For every other end reason exactly one side is shown as the winner.
        Player->Show(data.Player, data.PVP_GAME_WIN_Check, data.Player_Trophy);
        Enemy->Show(data.Enemy, !data.PVP_GAME_WIN_Check, data.Enemy_Trophy);
    }
    ShowRewards();
    // Must follow the cards' Show calls, which store the profiles that the weapon tabs read.
    Weapon_Info_Init();
    if (data.Tier_Up_Check) Run(ShowTierUp());
    OJ_View();
}

void PVP_RESULT_UI_Script::ShowRewards() {
    const PVP_RESULT_UI_DATA& data = PVP_Result_UI_Data;
    const bool friendly = data.GamePlay_Script->Friend_Match_Check;
    const std::optional<int> reason = ReasonText();
    Reason_Localizer->Owner().SetActive(reason.has_value());
    if (reason) Reason_Localizer->SetLocalizeKey(*reason);
    // A reason takes the place of the friend footer and of the defeat footer. The reward list
    // depends only on a win outside friend matches. A player who lost such a match while away thus
    // sees the reason and none of the three.
    Friend_Reward_UI_OJ->SetActive(friendly && !reason);
    Lose_Info_Text->SetActive(!friendly && !reason && !data.PVP_GAME_WIN_Check);
    Reward_List_UI_OJ->SetActive(!friendly && data.PVP_GAME_WIN_Check);

    Straight_Win_Localizer->SetLocalizeParam(Reports().GetRecordData(eRecordDataType::RDT_Battle_WinStreakCount));
    for (size_t slot = 0; slot < Reward_List_ItemDisplay.size(); ++slot) {
        // The size is checked before the entry is read. With four slots and two rewards, slots 2
        // and 3 are hidden, and so is a slot whose amount is 0.
        const bool pays = slot < data.PVP_Reward_Data.size() && data.PVP_Reward_Data[slot].Amount > 0;
        Reward_List_ItemDisplay[slot]->Owner().SetActive(pays);
        if (pays) Reward_List_ItemDisplay[slot]->SetData(data.PVP_Reward_Data[slot]);
    }
}

std::optional<int> PVP_RESULT_UI_Script::ReasonText() const {
    const PVP_RESULT_UI_DATA& data = PVP_Result_UI_Data;
    const bool friendly = data.GamePlay_Script->Friend_Match_Check;
    if (data.End_Reason == PVP_END_REASON::SERVER_LOST) return friendly ? FriendServerLostText : ServerLostText;
    // Being away explains only a defeat; a win with this end reason shows the usual footer.
    if (data.End_Reason == PVP_END_REASON::OVER_WHILE_AWAY && !data.PVP_GAME_WIN_Check)
        return friendly ? FriendOverWhileAwayText : OverWhileAwayText;
    return std::nullopt;
}

engine::Routine PVP_RESULT_UI_Script::ShowTierUp() {
    co_await engine::Seconds(TierUpDelay);
    const PVP_RESULT_UI_DATA& data = PVP_Result_UI_Data;
    TierUP_UI_OJ->SetActive(true);
    // A rise counts as one step: a value of 5 now is shown as going from 4 to 5.
    TierUP_Localizer->SetLocalizeParam(data.Tier_Now_Value - 1, data.Tier_Now_Value);
    TierUP_Img->SetSprite(PVPTable().TierDatas.Get(data.Player.Char_Tier).IconName);
    co_await engine::Seconds(TierUpSeconds);
    TierUP_UI_OJ->SetActive(false);
}

void PVP_RESULT_UI_Script::Weapon_Info_Init() {
    Weapon_Button_Init(PVP_RESULT_USER::PLAYER, 0);
    Weapon_Button_Init(PVP_RESULT_USER::ENEMY, 0);
}

void PVP_RESULT_UI_Script::Weapon_Button_Init(PVP_RESULT_USER user, int tab) {
    (user == PVP_RESULT_USER::PLAYER ? Player : Enemy)->Weapon_Button_Init(tab);
}

void PVP_RESULT_UI_Script::Button_Up_Event(const std::string& name) {
    if (name == "Confirm_Button") {
        const GAMEPLAY_Script& director = *PVP_Result_UI_Data.GamePlay_Script;
        // A friend match, or a director that rules out the advertisement, leaves at once without
        // the offer.
        if (director.PVP_Result_NO_AD_Check || director.Friend_Match_Check) return UI_Exit_Del();
        return AD_Reward_Panel();
    }
    for (int tab = 0; tab < WeaponTabs; ++tab) {
        // The names count from 1, so "Player_Weapon_Button_1" opens tab 0.
        if (name == "Player_Weapon_Button_" + std::to_string(tab + 1)) Weapon_Button_Init(PVP_RESULT_USER::PLAYER, tab);
        if (name == "Enemy_Weapon_Button_" + std::to_string(tab + 1)) Weapon_Button_Init(PVP_RESULT_USER::ENEMY, tab);
    }
    Item_Info_Button(name);
}

/// Its exit is this panel's.
void PVP_RESULT_UI_Script::AD_Reward_Panel() {
    auto& offer = Link_Script::i().OpenPanel<PVP_ADS_REWARD_UI_Script>("PVP_ADS_REWARD");
    // The delegate is passed on as a copy, so this panel keeps its own.
    offer.UI_Init(PVP_Result_UI_Data.PVP_GAME_WIN_Check, UI_Exit_Del);
}

void PVP_RESULT_UI_Script::Item_Info_Button(const std::string& name) const {
    const RewardList& rewards = PVP_Result_UI_Data.PVP_Reward_Data;
    const int slot = RewardIconIndex(name);
    // The same test as in ShowRewards, so a slot that is hidden there opens nothing here. The
    // signed size lets a negative slot be compared as it is.
    if (slot >= 0 && slot < std::ssize(rewards) && rewards[slot].Amount > 0)
        Link_Script::i().Item_Info_UI_Panel(rewards[slot].ItemType, {});
}

// ---- The advertisement

void PVP_ADS_REWARD_UI_Script::UI_Init(bool won, Delegate_Void exit) {
    // The result only decides which analytics event is sent; the coins are the same for a win and
    // a defeat.
    PVP_GAME_WIN_Check = won;
    UI_Exit_Del = std::move(exit);
    // Read once and kept, so the amount shown is the amount paid.
    AD_Reward_Value = PVPTable().BasicReward.Get(Saving().GameData.PVPTierType).PvpCoinAdsReward;
    Get_Reward_Value_Text->SetText("x" + std::to_string(AD_Reward_Value));
    OJ_View();
}

void PVP_ADS_REWARD_UI_Script::Button_Up_Event(const std::string& name) {
    if (AD_View_Check) return;
    if (name == "Exit_Button") Leave();
    if (name == "AD_Button") AD_View_Start();
    if (name == "item_img") Link_Script::i().Item_Info_UI_Panel(eItemType::IT_Pvp_Coin, {});
}

/// The coins are paid even if the panel is gone by then.
void PVP_ADS_REWARD_UI_Script::AD_View_Start() {
    // Sent on the press, before the advertisement is asked for, so an attempt that fails is
    // counted too.
    Link_Script::Analytics_Send_Mgs(PVP_GAME_WIN_Check ? ANALYTICS_SEND_TYPE::KD_AD_PVP_Win
                                                       : ANALYTICS_SEND_TYPE::KD_AD_PVP_Defeat);
    // Set before the request, so that a failure reported at once can clear it again and is not
    // overwritten.
    AD_View_Check = true;
    // The payment captures the amount alone and never touches the panel. The other two callbacks
    // use the panel, so they go through Bound.
    SDKManager::instance().ShowRewardAds(
        [coins = AD_Reward_Value] { Economy().AddItem(eItemType::IT_Pvp_Coin, coins); },
        Bound([this] { OnAdFailed(); }), Bound([this] { Leave(); }));
}

void PVP_ADS_REWARD_UI_Script::OnAdFailed() {
    // Frees the buttons again, so the player can retry or leave.
    AD_View_Check = false;
    Covers().SetBlock(false);
    ToastPopup->OpenToast(Localize::Format("UI", AdFailedText));
}

/// The panel stays up while the scene fades out, and must not pay a second time then.
void PVP_ADS_REWARD_UI_Script::Leave() {
    // On the way through Exit_Button the flag is not yet set. Setting it before the exit makes
    // Button_Up_Event ignore later presses, so the exit does not run twice by a second press.
    AD_View_Check = true;
    UI_Exit_Del();
}
