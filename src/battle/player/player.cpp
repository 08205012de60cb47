/*
 * Runs a player's frame and answers the questions of role and battle state that other methods
 * build on. OnCreate takes the director and the HUD from the shared link, and from then on Update
 * calls the operations one by one, in a fixed order, while Operation_Check is set. The role is
 * worked out at each call from Area_Type and the director's fields, so there is no stored copy to
 * keep in step.
 */
#include "battle/player/player.h"

#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/weapons/weapon.h"
#include "data/enums/modes.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "net/battle_mode.h"
#include "net/net_view.h"

REGISTER_COMPONENT(PLAYER_Script)

void PLAYER_Script::OnCreate() {
    Link_Script& link = Link_Script::i();
    GamePlay_Script = link.GamePlay_Script_Return();
    GamePlay_UI_Script = link.GamePlay_UI_Script_Return();
    Player_Except_Layer = ~engine::LayerMask::Of({"Player_Area", "Zombie_Die_Layer"});
    Net_View->Instantiated.Subscribe(this, [this](const rooms::Values& data) { OnNetworkInstantiate(data); });
}

void PLAYER_Script::Update() {
    if (!Operation_Check) return;
    Angle_Control_Operation();
    Camera_Shake_Operation();
    FieldOfView_Operation();
    Auto_Move_Operation();
    Auto_Move_Condition_Operation();
    Move_Ing_Rotation_Operation();
    Move_End_Rotation_Operation();
    Angle_Block_Operation();
    Player_Char_OJ_Move_Operation();
    Poison_Damage_Operation();
    Item_Skill_Time_Operation();
    Zombie_Target_Operation();
    Shot_Operation();
    AI_Shot_Operation();
}

void PLAYER_Script::LateUpdate() {
    // Runs even while Operation_Check is false, unlike the steps in Update.
    Multi_Kill_Operation();
}

bool PLAYER_Script::IsOwn() const {
    return Area_Type == GamePlay_Script->Player_Area_Type;
}

bool PLAYER_Script::IsBot() const {
    return !IsOwn() && GamePlay_Script->PVP_AI_Check;
}

bool PLAYER_Script::IsInPlay() const {
    if (IsOnlineBattle()) return GamePlay_Script->PVP_GamePlay_State == PVP_GAMEPLAY_STATE::PVP_GAME_PLAY;
    // Farming counts as in play whatever GamePlay_State says.
    return GamePlay_Script->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY || BattleMode() == eModeType::MT_Farming;
}

bool PLAYER_Script::SendsToPeer() const {
    return IsOnlineBattle() && IsOwn() && !GamePlay_Script->PVP_AI_Check;
}

engine::Handle<ZOMBIE_Script> PLAYER_Script::TargetOf(const physics::Collider& collider) const {
    const auto zombie = collider.Owner().Root().Get<ZOMBIE_Script>();
    // The script is looked up on the collider's root object. A dead zombie or one of the other
    // side gives an empty handle, so callers need only test the result.
    return zombie && zombie->Zombie_HP_NOW > 0 && zombie->Area_Type == Area_Type ? zombie : nullptr;
}

// The entries hold references, so writing through even a const MainGroup changes this player's own
// fields.
std::array<PLAYER_Script::MainGroup, 3> PLAYER_Script::MainGroups() {
    using enum eWeaponGroupType;
    return {{
        {WGT_AR, WEAPON_AR_DATA, Use_Weapon_Group_AR, WeaponGroup_Total_Buff_AR, PVP_Weapon_Level_AR,
         PVP_Weapon_Level_Atk_AR_Rate},
        {WGT_SG, WEAPON_SG_DATA, Use_Weapon_Group_SG, WeaponGroup_Total_Buff_SG, PVP_Weapon_Level_SG,
         PVP_Weapon_Level_Atk_SG_Rate},
        {WGT_MG, WEAPON_MG_DATA, Use_Weapon_Group_MG, WeaponGroup_Total_Buff_MG, PVP_Weapon_Level_MG,
         PVP_Weapon_Level_Atk_MG_Rate},
    }};
}

std::optional<PLAYER_Script::MainGroup> PLAYER_Script::GroupInHand() {
    const auto weapon = Use_Weapon_Script();
    for (const MainGroup& group : MainGroups()) {
        if (weapon && group.Type == weapon->WeaponGroupType) return group;
    }
    // Reached with no weapon in hand, or with one outside the three main groups.
    return std::nullopt;
}

/// Has the opponent's screen tell of this player's action.
void PLAYER_Script::Announce(PVP_ACTION_TEXT action, int value) {
    // The bot has no device of its own to send from, so its text goes straight to this screen's
    // HUD.
    if (IsBot()) GamePlay_UI_Script->PVP_Action_Text_Init(action, value);
    Player_Action_Text_Send(action, value);
}
