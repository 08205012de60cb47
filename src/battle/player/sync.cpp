/*
 * Keeps a player in step between the two devices of an online battle. Lasting state goes into room
 * values under keys that begin with the player's side, and is read back when the player object is
 * created. Passing events go as named calls to the mirror, the copy of the player on the other
 * device, which registers a receiver for each. Numbers that arrive are checked against ranges
 * before they replace a field, since the sender is another device.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/player/char_3d.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "enemies/effects.h"
#include "net/battle_mode.h"
#include "net/net_view.h"

namespace {

using engine::Vec3;

constexpr float MirrorTracerSpeed = 500;

// PlayOnBody sends by this table and ListenForBody registers by it, so the names on both ends
// agree. A clip without a row is not sent.
constexpr std::pair<ANIMATOR_KIND, const char*> BodyClipCalls[] = {
    {ANIMATOR_KIND::RELOAD, "Char_3D_Reload_Ani_Play_RPC"},
    {ANIMATOR_KIND::GRENADE, "PVP_Char_3D_Grenade_Ani_Play_RPC"},
    {ANIMATOR_KIND::WEAPON_CHANGE, "PVP_Char_3D_Weapon_Change_Ani_Play_RPC"},
};

std::string BulletKey(eWeaponGroupType group) {
    return std::string(engine::EnumName(group)) + "_Bullet";
}

std::string LevelKey(eWeaponGroupType group) {
    // The size of the literal counts its closing null, so 4 characters go, underscore included:
    // WGT_AR becomes PVP_Weapon_Level_AR.
    return "PVP_Weapon_Level_" + std::string(engine::EnumName(group).substr(std::size("WGT")));
}

std::string RoomKey(AREA_TYPE side, std::string_view suffix) {
    // There is no separator: side AREA_A with Player_HP_Now gives AREA_APlayer_HP_Now. Saving and
    // loading both build keys here, so a change to the format affects both.
    return std::string(engine::EnumName(side)).append(suffix);
}

/// The other device can write any room value, so one of another type or out of range counts as missing.
template <class T>
void Get_CurrentRoom_Data(AREA_TYPE side, std::string_view suffix, T& value,
                          T maximum = std::numeric_limits<T>::max()) {
    const std::optional<T> stored = CurrentRoom::Get<T>(RoomKey(side, suffix));
    // On a rejected value the caller's variable keeps what it had, which serves as the default. A
    // NaN float fails the comparisons and is rejected too.
    if (stored && *stored >= 0 && *stored <= maximum) value = *stored;
}

}  // namespace

// ---- Creation

void PLAYER_Script::OnNetworkInstantiate(const rooms::Values& data) {
    const auto arguments = Unpack<int>(data);
    // Unreadable creation data counts as side 0, which must then pass the same check as a sent
    // side.
    const auto side = static_cast<AREA_TYPE>(arguments ? std::get<0>(*arguments) : 0);
    auto& slot = side == AREA_TYPE::AREA_B ? GamePlay_Script->Player_B_Script : GamePlay_Script->Player_A_Script;
    const bool isSide = side == AREA_TYPE::AREA_A || side == AREA_TYPE::AREA_B;
    // An object made by this device must be on this device's side, and one made by the other
    // device on the other side. If this device plays AREA_A, a foreign object claiming AREA_A
    // gives true != false and is destroyed before it can take the slot.
    if (!isSide || (side == GamePlay_Script->Player_Area_Type) != Net_View->IsMine()) {
        Owner().SetActive(false);
        return engine::Destroy(Owner());
    }

    Area_Type = side;
    slot = this;
    // Comes before the loads, so that stored room values land on top of the initial ones and are
    // not reset by them.
    Player_Init();
    if (IsOwn()) {
        // Only the own player restores weapons, magazines and levels; a mirror gets its receivers
        // instead. Points and hit points are loaded for both.
        PVP_Data_Load_Area_Same();
    } else {
        ListenAsMirror();
    }
    PVP_Data_Load_Area_Common();
}

// ---- Room values

void PLAYER_Script::PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE group) {
    if (!SendsToPeer()) return;
    // The values of a group are gathered and handed over in one SetProperties call, so related
    // numbers such as the kill points travel together.
    rooms::Properties changes;
    const auto put = [&](std::string_view suffix, rooms::Value value) { changes[RoomKey(Area_Type, suffix)] = value; };
    // Dereferenced for every group, even those that do not use it, so a weapon must be in hand
    // before any save.
    const WEAPON_Script& weapon = *Use_Weapon_Script();
    switch (group) {
        case PVP_SEND_DATA_TYPE::USE_WEAPON_TYPE:
            put("Weapon_Group_Type", engine::ToInt(weapon.WeaponGroupType));
            break;
        case PVP_SEND_DATA_TYPE::BULLET_REMAIN: put(BulletKey(weapon.WeaponGroupType), weapon.Magazine_NOW); break;
        case PVP_SEND_DATA_TYPE::WEAPON_UPGRADE_COUNT:
            for (const MainGroup& main : MainGroups()) put(LevelKey(main.Type), main.Level);
            break;
        case PVP_SEND_DATA_TYPE::KILL_POINT:
            put("PVP_Kill_Point_Use", PVP_Kill_Point_Use);
            put("PVP_Kill_Point_Acc", PVP_Kill_Point_Acc);
            put("PVP_Total_Kill_Count", PVP_Total_Kill_Count);
            put("PVP_Kill_Point_Gauge_Index", PVP_Kill_Point_Gauge_Index);
            put("PVP_Kill_Point_Gauge_Value", PVP_Kill_Point_Gauge_Value);
            break;
        case PVP_SEND_DATA_TYPE::MAKE_SCENARIO_ORDER:
            put("PVP_Zombie_Make_Scenario_Order", PVP_Zombie_Make_Scenario_Order);
            break;
        case PVP_SEND_DATA_TYPE::PLAYER_HP: put("Player_HP_Now", Player_HP_Now); break;
    }
    CurrentRoom::SetProperties(std::move(changes));
}

void PLAYER_Script::PVP_Data_Load_Area_Same() {
    // The HUD is not set up yet; when it is, it chooses the reticle of the weapon in hand.
    int inHand = 0;
    Get_CurrentRoom_Data(Area_Type, "Weapon_Group_Type", inHand);
    // A number that matches no slot, or the weapon already in hand, is ignored there, so the
    // default 0 needs no check here.
    Weapon_Change_Start(static_cast<eWeaponGroupType>(inHand));

    for (const auto& [group, index] : Use_Weapon_Slot) {
        WEAPON_Script& weapon = *Weapon_Script_Return(index);
        // Bounded by the weapon's own magazine size, so a stored count cannot overfill it.
        Get_CurrentRoom_Data(Area_Type, BulletKey(group), weapon.Magazine_NOW, weapon.Magazine_MAX);
    }
    // The three levels share one budget, the number of upgrades that exist. With 10 upgrades and
    // stored levels 6, 5 and 2 on a fresh player, 6 leaves 4, so 5 is refused and stays 0, and 2
    // is accepted. The total therefore cannot pass the end of the cost table.
    int upgradesLeft = PVP_Weapon_Upgrade_Count();
    for (const MainGroup& group : MainGroups()) {
        Get_CurrentRoom_Data(Area_Type, LevelKey(group.Type), group.Level, upgradesLeft);
        upgradesLeft -= group.Level;
    }
    // Attack rates and the total level are not stored; they are derived from the levels and must
    // follow them.
    ApplyWeaponLevels();
    Get_CurrentRoom_Data(Area_Type, "PVP_Zombie_Make_Scenario_Order", PVP_Zombie_Make_Scenario_Order);
}

void PLAYER_Script::PVP_Data_Load_Area_Common() {
    constexpr auto MostPoints = static_cast<float>(GameConst::PVP_KILL_POINT_MAXIMUM_HOLDING);
    Get_CurrentRoom_Data(Area_Type, "PVP_Kill_Point_Use", PVP_Kill_Point_Use, MostPoints);
    Get_CurrentRoom_Data(Area_Type, "PVP_Kill_Point_Acc", PVP_Kill_Point_Acc, MostPoints);
    Get_CurrentRoom_Data(Area_Type, "PVP_Total_Kill_Count", PVP_Total_Kill_Count, MostKills);
    // The index names a row of the upgrade table, so the highest valid value is one less than the
    // row count.
    Get_CurrentRoom_Data(Area_Type, "PVP_Kill_Point_Gauge_Index", PVP_Kill_Point_Gauge_Index,
                         PVP_Weapon_Upgrade_Count() - 1);
    Get_CurrentRoom_Data(Area_Type, "PVP_Kill_Point_Gauge_Value", PVP_Kill_Point_Gauge_Value, MostPoints);
    // Player_HP_Max is the bound, so it must be set before this load.
    Get_CurrentRoom_Data(Area_Type, "Player_HP_Now", Player_HP_Now, Player_HP_Max);
}

// ---- Calls to the mirror

void PLAYER_Script::SendToMirror(const char* call, rooms::Values arguments) const {
    if (SendsToPeer()) Net_View->Call(call, std::move(arguments));
}

void PLAYER_Script::Player_Action_Text_Send(PVP_ACTION_TEXT action, int value) {
    SendToMirror("Enemy_Action_Text_Send", {engine::ToInt(action), value});
}

void PLAYER_Script::Enemy_Char_3D_Weapon_Change(eWeaponGroupType group) {
    SendToMirror("Char_3D_Weapon_Change", {engine::ToInt(group), Use_Weapon_Index});
}

void PLAYER_Script::PVP_Player_HP_Minus() {
    // The room value serves a player object created later; the call below updates a mirror that
    // already exists.
    PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE::PLAYER_HP);
    SendToMirror("PVP_Player_HP_Minus", {Player_HP_Now});
}

/// On the body that the opponent sees: the bot's here, the own player's on the other device.
void PLAYER_Script::PlayOnBody(ANIMATOR_KIND kind) {
    // A bot's body is on this device and plays the clip directly. The own player's body is seen on
    // the other device, so there the call does the work.
    if (IsBot()) Char_3D_Script->Ani_Play(kind);
    for (const auto& [clip, call] : BodyClipCalls) {
        if (clip == kind) SendToMirror(call, {});
    }
}

// ---- Calls from the other device. Only a mirror has receivers, so nothing can reach the own player.

void PLAYER_Script::ListenAsMirror() {
    NetView& view = *Net_View;
    // The receivers keep a reference to the body, so it must outlive them.
    ListenForBody(view, *Char_3D_Script);
    view.On<Vec3, Vec3>("Bullet_Mark_Make", effects::Bullet_Mark_Make);
    view.On<Vec3>("Grenade_Explosion_Make", effects::Grenade_Explosion_Make);
    view.On<Vec3>("Fire_Bottle_Explosion_Make", effects::Fire_Bottle_Explosion_Make);
    view.On<Vec3, int>("Hit_Effect_Make", effects::Hit_Effect_Make);
    view.On<bool, bool, bool>("Player_Particle_Effect_Send", [this](bool attack, bool critical, bool heal) {
        Player_Particle_Effect_Send(attack, critical, heal);
    });
    // Hit points are clamped rather than refused: with a maximum of 100, 130 becomes 100 and -5
    // becomes 0.
    view.On<int>("PVP_Player_HP_Minus",
                 [this](int hitPoints) { Player_HP_Now = std::clamp(hitPoints, 0, Player_HP_Max); });
    view.On<int, int, float>("Total_Kill_Count_Plus", std::bind_front(&PLAYER_Script::Total_Kill_Count_Plus, this));
    view.On<int, int>("Enemy_Action_Text_Send", std::bind_front(&PLAYER_Script::Enemy_Action_Text_Send, this));
}

void PLAYER_Script::ListenForBody(NetView& view, CHAR_3D_Script& body) {
    // The clip is copied into the closure because the loop variable is gone by the time a call
    // arrives.
    for (const auto& [clip, call] : BodyClipCalls) view.On<>(call, [&body, kind = clip] { body.Ani_Play(kind); });
    view.On<engine::Quat>("PVP_Char_OJ_Move_Operation", [&body](engine::Quat aim) { body.Chest_Rotation(aim); });
    view.On<int, int>("Char_3D_Weapon_Change",
                      [&body](int group, int index) { body.Weapon_Init(static_cast<eWeaponGroupType>(group), index); });
    // The sent origin is ignored; the effect uses the muzzle of the body as it stands on this
    // device.
    view.On<Vec3, Vec3, bool>("Hit_Blood_Effect_Make", [&body](Vec3 point, Vec3, bool) {
        effects::Hit_Blood_Effect_Make(point, body.Shot_Start_Pos_OJ->Position());
    });
    // A single call gives the whole picture of a shot: muzzle effect, fire clip and tracer. The
    // other device therefore sends no separate clip for firing, and BodyClipCalls has no FIRE row.
    view.On<Vec3, bool>("Shot_Laser_Effect", [&body](Vec3 target, bool) {
        body.Muzzle_Effect();
        body.Ani_Play(ANIMATOR_KIND::FIRE);
        effects::Shot_Laser_Effect(effects::Tracer::Other, body.Shot_Start_Pos_OJ, target, MirrorTracerSpeed);
    });
}

void PLAYER_Script::Total_Kill_Count_Plus(int kills, int gaugeIndex, float gaugeValue) {
    constexpr auto MostPoints = static_cast<float>(GameConst::PVP_KILL_POINT_MAXIMUM_HOLDING);
    // All three are checked before one is written, so a bad gauge value cannot leave a new kill
    // count beside an old gauge. NaN fails the gauge test.
    const bool sound = kills >= 0 && kills <= MostKills && gaugeIndex >= 0 && gaugeIndex < PVP_Weapon_Upgrade_Count() &&
                       gaugeValue >= 0 && gaugeValue <= MostPoints;
    if (!sound) return;
    PVP_Total_Kill_Count = kills;
    PVP_Kill_Point_Gauge_Index = gaugeIndex;
    PVP_Kill_Point_Gauge_Value = gaugeValue;
}

void PLAYER_Script::Enemy_Action_Text_Send(int number, int value) {
    const auto action = static_cast<PVP_ACTION_TEXT>(number);
    // A number that names no action has an empty name and is dropped.
    if (engine::EnumName(action).empty()) return;
    // For an upgrade the value is a weapon group, so it must be one of the groups that can be
    // upgraded.
    if (action == PVP_ACTION_TEXT::UPGRADE && !IsMainGroup(static_cast<eWeaponGroupType>(value))) return;
    // The HUD is set up once the director has chosen the players.
    if (GamePlay_Script->PVP_Enemy_Script) GamePlay_UI_Script->PVP_Action_Text_Init(action, value);
}
