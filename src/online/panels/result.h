#pragma once

#include <optional>
#include <vector>

#include "battle/panel.h"
#include "data/reward_data.h"
#include "enemies/director_types.h"
#include "foundation/delegates.h"
#include "online/panels/fighter_card.h"

class GAMEPLAY_Script;
class ItemDisplay;
class Toast;
class WeaponDisplay;

ENUM(PVP_RESULT_USER, PLAYER, ENEMY)

struct PVP_RESULT_UI_DATA {
    bool PVP_GAME_WIN_Check = false;
    PVP_END_REASON End_Reason = PVP_END_REASON::PLAYED;
    RewardList PVP_Reward_Data;
    ENEMY_INIT_DATA Player;  ///< With the tier after the result.
    ENEMY_INIT_DATA Enemy;
    int Player_Trophy = 0;  ///< The change.
    int Enemy_Trophy = 0;
    bool Tier_Up_Check = false;
    int Tier_Now_Value = 0;
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
};

/// A player on the result panel: how it went for him, and his three weapons on tabs.
class ResultCard : public FighterCard {
public:
    void Show(const ENEMY_INIT_DATA& profile, bool won, int trophyChange);
    /// For a match that nobody won: his trophy change only when it is known.
    void ShowUndecided(const ENEMY_INIT_DATA& profile, std::optional<int> trophyChange);
    /// Tab 0 is his main weapon.
    void Weapon_Button_Init(int tab);

private:
    engine::Handle<engine::Object> Win_BG_OJ, Lose_BG_OJ, Undecided_BG_OJ;
    engine::Handle<Localizer> Trophy_Localizer;
    std::vector<engine::Handle<engine::Object>> Active_Img_OJ;
    engine::Handle<WeaponDisplay> Weapon_WeaponDisplay;
    FIELDS(Win_BG_OJ, Lose_BG_OJ, Undecided_BG_OJ, Trophy_Localizer, Active_Img_OJ, Weapon_WeaponDisplay)

    ENEMY_INIT_DATA Profile;
};

/// Ends every online battle. It only shows: the result is already booked.
class PVP_RESULT_UI_Script : public BattlePanel {
public:
    void UI_Init(const PVP_RESULT_UI_DATA& data, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;
    /// Tab 0 is the main weapon.
    void Weapon_Button_Init(PVP_RESULT_USER user, int tab);

private:
    void ShowRewards();
    /// The text that says why the match ended as it did, when the usual footer would not.
    std::optional<int> ReasonText() const;
    /// Tab 0 on both sides.
    void Weapon_Info_Init();
    engine::Routine ShowTierUp();
    void Item_Info_Button(const std::string& name) const;
    void AD_Reward_Panel();

    engine::Handle<ResultCard> Player, Enemy;
    engine::Handle<engine::Object> Reward_List_UI_OJ, Friend_Reward_UI_OJ, Lose_Info_Text, TierUP_UI_OJ;
    engine::Handle<Localizer> Straight_Win_Localizer, TierUP_Localizer, Reason_Localizer;
    std::vector<engine::Handle<ItemDisplay>> Reward_List_ItemDisplay;
    engine::Handle<ui::Image> TierUP_Img;
    FIELDS(Player, Enemy, Reward_List_UI_OJ, Friend_Reward_UI_OJ, Lose_Info_Text, TierUP_UI_OJ, Straight_Win_Localizer,
           TierUP_Localizer, Reason_Localizer, Reward_List_ItemDisplay, TierUP_Img)

    PVP_RESULT_UI_DATA PVP_Result_UI_Data;
    Delegate_Void UI_Exit_Del;
};

/// Offers online coins for watching an advertisement, on the way from the result to the lobby.
class PVP_ADS_REWARD_UI_Script : public BattlePanel {
public:
    void UI_Init(bool won, Delegate_Void exit);
    void Button_Up_Event(const std::string& name) override;

private:
    std::string BackKeyButton() const override { return "Exit_Button"; }
    void AD_View_Start();
    void OnAdFailed();
    void Leave();

    engine::Handle<ui::Text> Get_Reward_Value_Text;
    engine::Handle<Toast> ToastPopup;
    FIELDS(Get_Reward_Value_Text, ToastPopup)

    Delegate_Void UI_Exit_Del;
    int AD_Reward_Value = 0;
    bool AD_View_Check = false;  ///< Buttons do nothing meanwhile.
    bool PVP_GAME_WIN_Check = false;
};
