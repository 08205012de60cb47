#pragma once

#include <string>

#include "battle/panel.h"
#include "net/battle_types.h"
#include "net/player_types.h"

class AIM_UI_Script;
class GAMEPLAY_Script;
class PLAYER_Script;
class WEAPON_Script;

ENUM(MSG_KIND, CLEAR_INFO, HEAD_SHOT, MULTI_KILL)

struct GAMEPLAY_UI_INIT {
    eStageClearConditionType STAGE_CLEAR_TYPE{};
    engine::Handle<AIM_UI_Script> AR_Type_Script, SG_Type_Script, MG_Type_Script;
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<PLAYER_Script> Player_Script, PVP_Enemy_Script;
};

/// What the director and the players ask of the battle's HUD, which is drawn a layer above them.
class BattleHud : public BattlePanel {
public:
    using Object = engine::Handle<engine::Object>;

    virtual void UI_Init(const GAMEPLAY_UI_INIT& data) = 0;

    Object UI_OJ;           ///< All that is seen of it.
    Object Tutorial_UI_OJ;  ///< Points out the shot button in the first stage.
    Object ActiveSkill_Use_OK_Effect_OJ;

    // ---- The reticle, weapons and items

    virtual void Aim_Type_Init(const WEAPON_Script& weapon) = 0;
    virtual void Aim_UI_View(bool view) = 0;
    virtual void Aim_Hit_Img_View(bool view) = 0;
    virtual void Aim_Plus() = 0;
    virtual void Aim_Hit_View(AIM_HIT_CHECK hit) = 0;
    /// Screen points: a random one within the spread, and the centre.
    virtual engine::Vec2 Aim_Radius_Pos() const = 0;
    virtual engine::Vec2 Spot_Pos() const = 0;

    virtual void Weapon_Slot_Active_Icon_Init(const WEAPON_Script& weapon) = 0;
    virtual void Reload_Gauge_UI_View(bool view, const WEAPON_Script& weapon) = 0;
    virtual void Bullet_Unlimit_Img_View(bool unlimited) = 0;
    /// 0 is the heal kit, 1 the grenade and 2 the skill.
    virtual void Item_CoolTime_Complete_Effect(int kind) = 0;

    // ---- Messages and overlays. A new request takes the place of one that still shows.

    void Clear_Info_UI_Init() { Msg_UI_View(MSG_KIND::CLEAR_INFO, 0); }
    virtual void Msg_UI_View(MSG_KIND kind, int count) = 0;
    virtual void Combo_UI_View(int count) = 0;
    virtual void Wave_Msg_UI_View() = 0;
    virtual void Warning_UI_View(int textKey, float delay) = 0;
    virtual void Damage_Effect_View(DAMAGE_EFFECT kind) = 0;
    /// Says why a hit took nothing: the first stages keep the player at half health.
    virtual void Health_Floor_View() = 0;
    virtual void Quest_Clear_Delegate(int questIndex) = 0;
    virtual void Npc_UI_Off() = 0;
    virtual void Npc_UI_Init(int slot, const std::string& spriteName) = 0;
    virtual void Npc_Damage_UI(int slot, float hpMax, float hpNow) = 0;

    // ---- Online

    virtual void PVP_Warning_UI_View(int totalKillCount, int textKey) = 0;
    virtual void PVP_Action_Text_Init(PVP_ACTION_TEXT kind, int value) = 0;
    virtual void PVP_Slot_Effect_Start(eWeaponGroupType won) = 0;

private:
    FIELDS(UI_OJ, Tutorial_UI_OJ, ActiveSkill_Use_OK_Effect_OJ)
};
