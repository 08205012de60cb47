#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/player/aim_drag.h"
#include "data/enums/characters.h"
#include "enemies/battle_player.h"
#include "engine/core/reflect.h"
#include "engine/scene/component.h"
#include "net/battle_types.h"
#include "net/player_types.h"
#include "server/rooms/value.h"

namespace nDataTables {
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eWeaponGroupType)
ENUM_DECLARATION(eZombiePartType)
}  // namespace nDataTables
using namespace nDataTables;

class CHAR_3D_Script;
class GAMEPLAY_Script;
class BattleHud;
class WEAPON_Script;
class ZOMBIE_Script;
class NetView;
class PVP_AI_Script;
enum class ANIMATOR_KIND : int;
struct ENEMY_INIT_DATA;
struct WEAPON_INIT_DATA;
namespace anim {
class ClipPlayer;
}
namespace physics {
class Collider;
struct RayHit;
}  // namespace physics
namespace render {
class Camera;
}

/// A player in a battle, in one of three roles: this device's own first-person rig, the mirror of the person on the
/// other device (a body that follows remote calls), or the bot (a body, and an unseen rig that holds its weapons).
class PLAYER_Script : public BattlePlayer {
    using Vec3 = engine::Vec3;

public:
    // ---- Set-up and switches (set_up.cpp)

    /// Sets everything up for the mode, once `Area_Type` is set. The player is then switched off.
    void Player_Init();
    void Operation_Check_Init(bool check) { Operation_Check = check; }
    void Weapon_OJ_OFF();

    bool IsOwn() const;
    bool IsBot() const;

    bool Operation_Check = false;

    // ---- The rig

    ObjectHandle Player_Char_OJ;  ///< The pivot; its local rotation is the aim.
    ObjectHandle Player_Camera_OJ;
    engine::Handle<render::Camera> Player_Camera;
    ObjectHandle Weapon_Camera_OJ;
    engine::Handle<render::Camera> Weapon_Camera;
    ObjectHandle Enemy_LookAt_OJ;  ///< Turned by the off-screen arrows to read a direction.
    engine::Handle<render::Camera> ViewCamera() const override { return Player_Camera; }
    ObjectHandle LookAtPivot() const override { return Enemy_LookAt_OJ; }
    engine::Handle<CHAR_3D_Script> Char_3D_Script;  ///< Empty for the own player.

    // ---- Profile (profile.cpp)

    std::string CHAR_COUNTRY;
    int CHAR_POWER = 0;
    eWeaponGroupType CHAR_MAIN_WEAPOIN_GROUP{};
    eCharacterType CHAR_TYPE{};
    int CHAR_GRADE = 0;
    int CHAR_LEVEL = 0;
    CarriedWeapon WEAPON_AR_DATA, WEAPON_SG_DATA, WEAPON_MG_DATA, WEAPON_MNG_DATA;

    // ---- Weapons (weapons.cpp)

    /// The weapon in hand; empty when its model is missing.
    engine::Handle<WEAPON_Script> Use_Weapon_Script() const { return Weapon_Script_Return(Use_Weapon_Index); }
    engine::Handle<WEAPON_Script> Weapon_Script_Return(int weaponIndex) const;
    int Use_Weapon_Magazine_NOW() const;
    int Use_Weapon_Magazine_MAX() const;
    float Use_Weapon_Atk() const;
    ObjectHandle Shot_Start_Transform() const override;  ///< The muzzle.

    void Weapon_Change_Start(eWeaponGroupType group);
    void Reload_Start();
    /// False holds a reload still, true lets it go on.
    void Weapon_Reload_Time_Stop(bool check);

    bool Use_Weapon_Group_AR = false;
    bool Use_Weapon_Group_SG = false;
    bool Use_Weapon_Group_MG = false;
    bool Use_Weapon_Group_MNG = false;
    int Use_Weapon_Index = 0;

    // ---- Path (path.cpp)

    /// Whether the player stands at that step of the path.
    bool Move_Point_End_Check(int moveOrder) const { return Move_Order == moveOrder && !Move_Operation_Check; }
    /// False stops the sway of a walking player's camera, true starts it again.
    void PlayCam_Walk_Init(bool play);
    bool Is_Animation_Component() const;
    void Animation_Component_Init(bool enabled);

    int Move_Order = 0;
    bool Move_Operation_Check = false;  ///< Walking, or about to.

    // ---- Aim and camera (aim.cpp)

    void Touch_Init() { Drag.Touch_Init(); }
    /// Takes the director's aim sensitivity.
    void Char_Rotation_Speed_Init();
    void PVP_AI_Char_OJ_Move_Operation(ObjectHandle target, float aimMoveSpeed);
    void Camera_Shake_Start(float time, float size);
    void Camera_Grey_Effect_Init();
    void Ani_Die_Play();
    void Ani_3D_Char_Die_Play();

    engine::Quat Player_Char_OJ_Rotation;  ///< The aim that the pivot takes each frame.

    // ---- Shooting (shooting.cpp, bot_shooting.cpp, hits.cpp, blasts.cpp)

    /// Whether the bot's line of fire passes through an object of that name.
    bool AI_Shot_Atk_Check(std::string_view objectName) const;
    /// A grenade, fire bottle or rocket lands. `hurtZombies` holds the ids that this projectile has already hurt.
    void Grenade_Damage_Operation(Vec3 position, float atkPower, float radius, WEAPON_TYPE weaponType,
                                  std::set<int>& hurtZombies);
    /// A zombie explodes.
    void Zombie_Bomb_Operation(Vec3 position, float radius, float playerDamage, float zombieDamage) override;
    /// Shows the explosions of the gas cylinders that went off in this frame.
    void Hit_Bomb_Explosion_Effect();
    bool Hit_Bomb_Check() const { return !Hit_Bomb_Target_OJ.empty(); }

    SHOOTING_STATE Shooting_State = SHOOTING_STATE::IDLE;
    bool Shot_Button_Check = false;        ///< Fire is held.
    bool Shot_Button_Block_Check = false;  ///< A press does not start fire.
    int Weapon_Shot_Count = 0;
    int Weapon_Reload_Count = 0;

    // ---- Damage and kills (damage.cpp, kills.cpp)

    void Player_Damage_Operation(float damage, DAMAGE_EFFECT effect) override;
    /// In the first stages nothing takes the own player below half of his hit points.
    bool Keeps_Half_Health() const;
    /// Replaces any running poison. Only the own player can be poisoned.
    void Poison_Damage_Init(float duration, float interval, float damage) override;
    void Zombie_Kill_Count_Init(bool headShot, WEAPON_TYPE weaponType, engine::Handle<ZOMBIE_Script> zombie) override;

    bool Poison_Check = false;
    int Head_Shot_Count = 0;

    // ---- Items and skills (items.cpp, throwing.cpp). A gauge of 1 means ready.

    void Grenade_Start();
    void Recovery_Start();
    bool ActiveSkill_Use_Check() const { return ActiveSkill_CoolTime >= ActiveSkill_CoolTime_MAX; }
    void ActiveSkill_Start();

    int Recovery_Item_Count = 0;
    int Grenade_Item_Count = 0;
    float Recovery_CoolTime_Gauge = 1;
    float Grenade_CoolTime_Gauge = 1;
    float ActiveSkill_CoolTime_Gauge = 1;
    eCharacterSkillType Active_Skill_Type{};
    std::string Active_Skill_Icon_Img_Name;
    float ActiveSkill_Buff_Duration_Time = 0;  ///< Seconds left.
    float ActiveSkill_Buff_Duration_Time_MAX = 0;

    // ---- Online (upgrade.cpp, sync.cpp). Nothing is sent unless this is the own player and the opponent a person.

    void PVP_Weapon_Upgrade_Start();
    /// How many upgrades an online battle offers in all.
    static int PVP_Weapon_Upgrade_Count();
    void PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE group);
    void Player_Action_Text_Send(PVP_ACTION_TEXT action, int value);
    /// Tells the mirror which weapon is in hand.
    void Enemy_Char_3D_Weapon_Change(eWeaponGroupType group);

    int PVP_Zombie_Make_Scenario_Order = 0;
    float PVP_Kill_Point_Use = 0;  ///< Left to spend.
    float PVP_Kill_Point_Acc = 0;  ///< Ever gained.
    int PVP_Total_Kill_Count = 0;
    int PVP_Kill_Point_Gauge_Index = 0;
    float PVP_Kill_Point_Gauge_Value = 0;
    int PVP_Weapon_Upgrade_Total_Level = 0;
    int PVP_Weapon_Level_AR = 0;
    int PVP_Weapon_Level_SG = 0;
    int PVP_Weapon_Level_MG = 0;

protected:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// The fields that belong to one main weapon group.
    struct MainGroup {
        eWeaponGroupType Type;
        CarriedWeapon& Weapon;
        bool& Allowed;
        float& CollectionBuff;
        int& Level;
        float& LevelAtkRate;
    };

    enum Glow { AttackGlow, CriticalGlow, HealGlow, GlowCount };

    static constexpr int Grenade_Index = 9000;
    static constexpr int MostKills = 100000;  ///< More than any online match has zombies.
    static constexpr float MissRange = 100;   ///< How far the tracer of a shot that hits nothing goes.

    // player.cpp
    bool IsInPlay() const;
    bool SendsToPeer() const;
    /// The zombie that the collider belongs to, if it is alive and on this player's side.
    engine::Handle<ZOMBIE_Script> TargetOf(const physics::Collider& collider) const;
    std::array<MainGroup, 3> MainGroups();
    std::optional<MainGroup> GroupInHand();
    void Announce(PVP_ACTION_TEXT action, int value = 0);

    // set_up.cpp
    int CharacterIndex() const;
    void Weapon_OJ_Link_Init();
    void Char_OJ_Init();
    void Use_Weapon_Group_Init();
    void Use_Weapon_Init();
    eWeaponGroupType FirstWeaponGroup();
    void Weapon_Script_Init(eWeaponGroupType group, const CarriedWeapon& weapon);
    void TakeWeapon(engine::Object& model, WEAPON_INIT_DATA data);
    void Char_Skill_Init();
    void Variable_Init();

    // profile.cpp
    void Data_Variable_Init();
    void TakeSavedProfile();
    void TakeTrialProfile();
    void TakeOpponentProfile(const ENEMY_INIT_DATA& opponent);

    // weapons.cpp
    void Weapon_Change_Init(eWeaponGroupType group);
    void CancelReload();

    // path.cpp
    void Player_Angle_Init();
    void Move_Data_Init();
    void Player_Move_Point_Init();
    void Auto_Move_Operation();
    void PlayFootsteps();
    void Arrive();
    void Auto_Move_Condition_Operation();
    void Next_Move_Start();
    void Move_Ing_Rotation_Operation();
    void Move_End_Rotation_Operation();
    bool TurnToward(const engine::Object& point, float speed);
    void Angle_Block_Operation();
    void Condition_Count_Init(int count, int zombieIndex);
    void Ani_Walk_Play();
    void Ani_Walk_Stop();
    engine::Routine Pos_Set_IEnumerator();

    // aim.cpp
    void Angle_Control_Operation();
    void Player_Rotation_Operation(engine::Vec2 finger);
    void Player_Char_OJ_Move_Operation();
    void PVP_Char_OJ_Move_Operation();
    void Camera_Shake_Operation();
    void FieldOfView_Operation();
    void Zombie_Target_Operation();
    engine::Ray ShotRay() const;
    engine::Ray PlasmaGun_Screen_Camera_Ray() const;
    std::optional<physics::RayHit> CastShot(const engine::Ray& ray) const;

    // shooting.cpp
    void Shot_Operation();
    void StandReady(WEAPON_Script& weapon);
    void KeepShooting(WEAPON_Script& weapon);
    void CeaseFire(WEAPON_Script& weapon);
    void FireShot(WEAPON_Script& weapon);
    void ShowShot(WEAPON_Script& weapon, const std::vector<Vec3>& hitPoints);
    void SpendBullet(WEAPON_Script& weapon);
    void KeepReloading(WEAPON_Script& weapon);
    void BeginReload(WEAPON_Script& weapon);
    void FinishReload(WEAPON_Script& weapon);
    Vec3 Shot_Hit_Check_Operation(THROUGH_SHOT_STATE through);
    void Shot_Laser_Effect(Vec3 target);
    void PlasmaGun_LaserBeam_Make();
    void PlasmaGun_LaserBeam_Move();
    void PlasmaGun_LaserBeam_Disable();

    // bot_shooting.cpp
    void AI_Shot_Operation();
    void BotKeepShooting(WEAPON_Script& weapon);
    void BotKeepReloading(WEAPON_Script& weapon);
    Vec3 AI_Shot_Hit_Check_Operation();

    // hits.cpp
    Vec3 LandBullet(const engine::Ray& ray, const std::optional<physics::RayHit>& hit);
    void Hit_Check_Operation(const physics::RayHit& hit);
    void Zombie_Hit_Operation(const physics::RayHit& hit);
    float BulletPower(const ZOMBIE_Script& zombie, eZombiePartType part);
    float CriticalFactor(const WEAPON_Script& weapon) const;
    float BuffValue(eEffectType type) const;
    float WithPowerCheat(float damage) const;
    void Zombie_Throw_Hit_Check(const physics::RayHit& hit);
    void Zombie_Poison_Hit_Check(const physics::RayHit& hit);

    // blasts.cpp
    void Hit_Check_Bomb_OJ(engine::Object& cylinder);
    void SetOffCylinders(const std::vector<engine::Handle<physics::Collider>>& colliders);
    void BlastZombies(const std::vector<engine::Handle<physics::Collider>>& colliders, Vec3 centre, float damage,
                      WEAPON_TYPE weaponType, std::set<int>& hurtZombies);

    // damage.cpp
    void Player_Hit_Sound(DAMAGE_EFFECT effect) const;
    void Poison_Damage_Operation();

    // kills.cpp
    void Move_Condition_Count_Init(int zombieIndex);
    void Combo_Count_Init(WEAPON_TYPE weaponType);
    void Head_Shot_Count_Init(bool headShot);
    void Zombie_Make_Condition_Init(int zombieIndex);
    void Quest_Count_Init(bool headShot, WEAPON_TYPE weaponType, const ZOMBIE_Script& zombie);
    void CountKillForHint();
    void CountShotForHint();
    void HideFirstHint();
    void Kill_Point_Plus(bool headShot, const ZOMBIE_Script& zombie);
    void Multi_Kill_Operation();

    // items.cpp
    void Item_Skill_Time_Operation();
    float CoolDown(float& time, float maximum, int button);
    void SpendItem(eItemType item, int& count, int PVP_AI_Script::*botCount);
    bool HasFireBottle() const { return Active_Skill_Type == eCharacterSkillType::CST_SG1_Skill2; }
    void StartBuff();
    bool IsBuffed(eEffectType type) const;
    void Use_Weapon_Buff_Effect_View(bool view);
    engine::Routine Use_Recovery_Effect_View();
    void Player_Particle_Effect_Send();
    void Player_Particle_Effect_Send(bool attack, bool critical, bool heal);

    // throwing.cpp
    bool IsThrowing() const;
    void StartThrow(SHOOTING_STATE bomb);
    engine::Routine Throw(SHOOTING_STATE bomb);
    void Grenade_Make();
    void Fire_Bottle_Make();
    void MakeBomb(std::string_view path, WEAPON_TYPE type, float power, float radius);

    // upgrade.cpp
    void PVP_Kill_Point_Gauge_Init();
    MainGroup DrawUpgrade();
    void ApplyWeaponLevels();

    // sync.cpp
    void OnNetworkInstantiate(const rooms::Values& data);
    void PVP_Data_Load_Area_Same();
    void PVP_Data_Load_Area_Common();
    void PVP_Player_HP_Minus();
    void SendToMirror(const char* call, rooms::Values arguments) const;
    void PlayOnBody(ANIMATOR_KIND kind);
    void ListenAsMirror();
    static void ListenForBody(NetView& view, CHAR_3D_Script& body);
    void Total_Kill_Count_Plus(int kills, int gaugeIndex, float gaugeValue);
    void Enemy_Action_Text_Send(int number, int value);

    // From the template
    ObjectHandle Weapon_M01_OJ, Weapon_F01_OJ, Weapon_M02_OJ, Weapon_F02_OJ;
    ObjectHandle Grenade_OJ;  ///< The throwing hand.
    ObjectHandle Held_Grenade_OJ, Held_Fire_Bottle_OJ;
    ObjectHandle Black_White_Volume_OJ;
    std::array<ObjectHandle, GlowCount> Player_Particle_Effect;
    std::array<ObjectHandle, GlowCount> PVP_Player_Particle_Effect;
    std::array<ObjectHandle, 4> Player_3D_Char_OJ;
    engine::Handle<anim::ClipPlayer> Animation_Component;
    engine::Handle<NetView> Net_View;
    Vec3 Camera_Standard_Rotation;
    FIELDS(Player_Char_OJ, Player_Camera_OJ, Player_Camera, Weapon_Camera_OJ, Weapon_Camera, Enemy_LookAt_OJ,
           Weapon_M01_OJ, Weapon_F01_OJ, Weapon_M02_OJ, Weapon_F02_OJ, Grenade_OJ, Held_Grenade_OJ, Held_Fire_Bottle_OJ,
           Black_White_Volume_OJ, Player_Particle_Effect, PVP_Player_Particle_Effect, Player_3D_Char_OJ,
           Animation_Component, Net_View, Camera_Standard_Rotation)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<BattleHud> GamePlay_UI_Script;

    // Weapons
    std::map<int, ObjectHandle> WeaponModels;  ///< All of this character's, by weapon index.
    std::map<int, engine::Handle<WEAPON_Script>> Weapon_Script;
    std::map<eWeaponGroupType, int> Use_Weapon_Slot;
    float WeaponGroup_Total_Buff = 0;  ///< The collection bonus of the group in hand, a fraction.
    float WeaponGroup_Total_Buff_AR = 0, WeaponGroup_Total_Buff_SG = 0, WeaponGroup_Total_Buff_MG = 0;
    float PVP_Weapon_Level_Atk_AR_Rate = 0, PVP_Weapon_Level_Atk_SG_Rate = 0, PVP_Weapon_Level_Atk_MG_Rate = 0;
    bool Weapon_Ready_NO_Sound = false;  ///< Set once the first weapon has been taken, in silence.
    bool WeaponsPutAway = false;         ///< The battle is over.
    SHOOTING_STATE Grenade_Shooting_State_Before = SHOOTING_STATE::IDLE;

    // Shots
    engine::LayerMask Player_Except_Layer;  ///< The layers that own shots see.
    AIM_HIT_CHECK Zombie_Hit_Check = AIM_HIT_CHECK::NO_HIT;
    bool Shot_Laser_Effect_Check = false;  ///< This shot's tracer may go to the other device.
    ObjectHandle PlasmaGun_Laser_OJ;
    std::vector<ObjectHandle> Hit_Bomb_Target_OJ;

    // Aim and camera
    AimDrag Drag;
    float PVP_Move_Send_Time = 0;
    float Shake_Time = 0;
    float Shake_Size = 0;  ///< Degrees.

    // Path
    std::vector<PLAYER_MOVE_DATA> Move_Data_Script;
    std::vector<ObjectHandle> Move_Point_OJ;
    ObjectHandle Move_Target_OJ;
    float Move_Speed = 0;
    float Move_Delay_Time = 0;
    bool Move_ING_Angle_Check = false;
    bool Moving_Start_Init_Check = false;
    float Moving_Angle_Speed = 0;
    bool Move_END_Angle_Check = false;
    ObjectHandle Move_Angle_Target_OJ;
    float Move_Angle_Speed = 0;
    float Move_Angle_Block_Time = 0;
    int Move_Zombie_Kill_Count = 0;
    std::map<int, int> Zombie_Kill_Target_Count;
    float Player_Move_Sound_Time = 0;
    float Player_Move_Sound_Time_MAX = 0;
    bool IsPlay_Walk_Ani = false;

    // Kills
    int Multi_Kill_Count = 0;
    int Combo_Count = 0;
    float Combo_Time = 0;

    // Poison
    float Poison_Continue_Time = 0;
    float Poison_Damage_Time = 0;
    float Poison_Damage_Time_MAX = 0;
    float Poison_Damage_Value = 0;

    // Skills and items. A cool time counts up to its maximum.
    eEffectType Passive_Skill_Effect_Type{};
    float Passive_Skill_Value = 0;
    eEffectType Active_Skill_Buff_Type{};
    float Active_Skill_Buff_Value = 0;
    float ActiveSkill_Throw_Bomb_Area = 0;
    float ActiveSkill_Throw_Damage_Rate_PVE = 0;
    float ActiveSkill_Throw_Damage_Rate_PVP = 0;
    float Recovery_CoolTime = 0, Recovery_CoolTime_MAX = 0;
    float Grenade_CoolTime = 0, Grenade_CoolTime_MAX = 0;
    float ActiveSkill_CoolTime = 0, ActiveSkill_CoolTime_MAX = 0;
};
