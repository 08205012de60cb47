#pragma once

#include "battle/battle_types.h"
#include "battle/player/player_types.h"
#include "engine/scene/component.h"

class AIM_UI_Script;
class GAMEPLAY_Script;
class WEAPON_Script;

ENUM(MSG_KIND, MSG_KIND_CLEAR_INFO, HEAD_SHOT, MULTI_KILL)

struct GAMEPLAY_UI_INIT {
    eStageClearConditionType STAGE_CLEAR_TYPE{};
    engine::Handle<AIM_UI_Script> AR_Type_Script, SG_Type_Script, MG_Type_Script;
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<PLAYER_Script> Player_Script, PVP_Enemy_Script;
};

/// The battle HUD.
class GAMEPLAY_UI_Script : public engine::Component {
public:
    void UI_Init(const GAMEPLAY_UI_INIT& data);

    engine::Handle<engine::Object> UI_OJ;  ///< All that is seen of it.

    // ---- The reticle

    void Aim_Type_Init(const WEAPON_Script& weapon);
    void Aim_UI_View(bool view);
    void Aim_Hit_Img_View(bool view);
    void Aim_Plus();
    void Aim_Hit_View(AIM_HIT_CHECK hit);
    /// Screen points: a random one within the spread, and the centre.
    engine::Vec2 Aim_Radius_Pos() const;
    engine::Vec2 Spot_Pos() const;

    // ---- Weapons and items

    void Weapon_Slot_Active_Icon_Init(const WEAPON_Script& weapon);
    void Reload_Gauge_UI_View(bool view, const WEAPON_Script& weapon);
    void Bullet_Unlimit_Img_View(bool unlimited);
    /// 0 is the heal kit, 1 the grenade and 2 the skill.
    void Item_CoolTime_Complete_Effect(int kind);

    engine::Handle<engine::Object> ActiveSkill_Use_OK_Effect_OJ;

    // ---- Messages

    void Clear_Info_UI_Init();
    void Warning_UI_View(int warningIndex, float delay);
    void PVP_Warning_UI_View(int killTotal, int alarmIndex);
    void Wave_Msg_UI_View();
    void Quest_Clear_Delegate(int questIndex);
    void Npc_UI_Off();
    void Npc_UI_Init(int index, const std::string& spriteName);
    void Damage_Effect_View(DAMAGE_EFFECT effect);
    void Msg_UI_View(MSG_KIND kind, int count);
    void Combo_UI_View(int count);
    void Npc_Damage_UI(int slot, float max, float now);
    void PVP_Action_Text_Init(PVP_ACTION_TEXT action, int value);
    void PVP_Slot_Effect_Start(eWeaponGroupType group);

    engine::Handle<engine::Object> Tutorial_UI_OJ;
};
