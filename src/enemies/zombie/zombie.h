#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/zombies.h"
#include "enemies/walker.h"
#include "enemies/zombie/animations.h"
#include "enemies/zombie/zombie_data.h"
#include "engine/core/reflect.h"
#include "server/rooms/value.h"

namespace nDataTables {
ENUM_DECLARATION(eBattleModeTierType)
}  // namespace nDataTables
using namespace nDataTables;

class BossBehaviour;
class NPC_Script;
class ZombieMirror;
struct JUMP_MOVE_DATA;
struct PVP_SCENARIO_DATA;
struct ZOMBIE_THROW_OJ_INIT_DATA;
namespace anim {
class Spline;
}
namespace physics {
class RigidBody;
}
namespace render {
class SkinnedMesh;
}
namespace ui {
class Image;
}

/// A zombie of any kind, from its entrance to its removal. For a boss it is the body, and a BossBehaviour on the same
/// object the mind. Online, a ZombieMirror on the same object keeps it in step with the other device.
class ZOMBIE_Script : public Walker, public ZombieState {
public:
    using ObjectHandle = engine::Handle<engine::Object>;
    using OptionalObject = engine::OptionalHandle<engine::Object>;
    using Vec3 = engine::Vec3;

    // ---- Set-up and switches (setup.cpp)

    void Zombie_Init(const ZOMBIE_INIT_DATA& Zombie_Init_Data);
    /// Sets it up for an online battle from [id, side, `ZombieIDX`, spawn step], once both players exist.
    void OnNetworkInstantiate_AI(const rooms::Values& InstantiationData);
    void Zombie_Operation_Check(bool check) { SetOperating(check); }
    /// False freezes the pose.
    void Zombie_Ani_Operation_Check(bool check);

    int Zombie_ID = 0;
    int Zombie_Index = 0;  ///< Its `ZombieIDX`.
    ZOMBIE_TYPE Zombie_Type{};
    const nDataTables::cZombie_Attribute* Zombie_Data = nullptr;
    float Zombie_Atk_Power = 0;
    engine::Handle<BattleDirector> GamePlay_Script;
    engine::Handle<BattlePlayer> Target_Player_Script;

    // ---- Objects of the template

    OptionalObject Head_OJ;
    OptionalObject Berserk_OJ;
    OptionalObject Burn_Effect_OJ;
    ObjectHandle Throw_Start_OJ;
    OptionalObject Boss_Poison_OJ;
    OptionalObject Suicider_Effect_OJ;
    OptionalObject HP_Bar_Pos_OJ;
    OptionalObject HP_Bar_Pos_Crawl_OJ;
    ObjectHandle Hit_Pos_OJ;  ///< Marks the last hit for the last-shot camera. Single-player only.

    // ---- Behaviour (behaviour.cpp)

    /// A wanderer of that side begins the chase.
    void Zombie_Wander_Check(AREA_TYPE area);
    /// `IDLE` for anything but a boss.
    BOSS_ACTION_STATE Boss_Action_State_Return() const;
    void Animator_Play(ZOMBIE_ANI_INDEX index);
    void Animator_ALL_Trigger_Reset();
    void Animator_Move_Speed_Init(float Animator_Move_Speed);
    void Animator_Component_Init(bool _enabled);
    /// A zombie that finds itself off the navigation mesh is put where another one stands.
    void Navi_End_Pos_Init(Vec3 Target_Pos);
    void Target_LookAt();
    void Target_LookAt(const engine::Object& Target);

    // ---- Attacks (attack.cpp)

    /// The player or a civilian; chosen anew when it is gone.
    engine::Object& Atk_Target_OJ_Return();
    float Target_Distance() { return DistanceTo(Atk_Target_OJ_Return().Position()); }
    float Zombie_Atk_Distance_Return(float Plus_Distance) const;
    /// The target has got away.
    bool Target_Distance_Check();
    /// The blow lands, or the throw leaves the hand, after that many seconds.
    void Atk_Coroutine_Start(float Wait_Time);
    void Atk_Coroutine_Stop() { Zombie_Atk_Coroutine.Stop(); }

    // ---- Hits (damage.cpp)

    void Zombie_Damage_Operation(const ZOMBIE_HIT_DATA& hit);
    /// A civilian's shot: a flinch and a number, but no harm.
    void Npc_Hit_Damage_Operation(int Damage_Value, Vec3 Shot_Hit_Pos);
    bool WeakPoint_Check(eZombiePartType Part_Type) const;
    /// The share of extra damage; 0 for a part without a row.
    float WeakPoint_Damage_Rate(eZombiePartType Part_Type) const;
    void Poison_HP_Init(float Poison_HP_Percent) { Poison_HP = Zombie_HP_MAX * Poison_HP_Percent; }
    void Poison_OJ_Hit_Init(float Damage_Value);
    void Dot_Damage_Start();

    // ---- What the player sees of it (indicators.cpp)

    void Damage_Num_Make(const ZOMBIE_HIT_DATA& hit);
    void HP_UI_View_OFF();
    void Hit_OJ_Init(Vec3 Hit_Pos, ObjectHandle Hit_OJ_Transform);

    bool HP_Bar_View_Check = false;  ///< The player aims at it in this frame.

    // ---- Death (death.cpp). A kill is held in `DIE_ANI_WAIT`, so that the last shot can be replayed first.

    void Die_Ani_Start();
    /// Releases a held death and plays its first step at once. Single-player only.
    void Zombie_Die_Wait_Check();
    /// Takes it out of the battle.
    void Remove();

    // ---- Online

    float PVP_Kill_Point = 0;
    float PVP_HeadShot_Kill_Point = 0;
    float PVP_Kill_Point_Plus = 0;  ///< For each crossing.
    float PVP_HeadShot_Kill_Point_Plus = 0;

    // ---- For the bot's aim, and the turret's

    bool AI_Atk_Tartget_Search_OK = false;
    float AI_Atk_Change_Time = 0;
    int AI_Atk_Priority = 0;
    std::array<float, 6> AI_Target_Point{};  ///< Percent: head, body, left and right arm, left and right leg.
    ObjectHandle AI_Target_Head_OJ, AI_Target_Body_OJ;
    ObjectHandle AI_Target_L_Arm_OJ, AI_Target_R_Arm_OJ, AI_Target_L_Leg_OJ, AI_Target_R_Leg_OJ;

private:
    friend class ZombieMirror;
    using State = ZOMBIE_ACTION_STATE;

    /// Shots pass through body parts on this layer.
    static constexpr std::string_view DeadLayer = "Zombie_Die_Layer";

    void Update() override;

    bool IsRunner() const { return Zombie_Type == ZOMBIE_TYPE::RUNNER || Zombie_Type == ZOMBIE_TYPE::FALLER_RUN; }
    bool IsFaller() const;
    bool IsDying() const { return Zombie_Action_State >= State::DIE_ANI_WAIT; }
    /// It belongs to this device's player.
    bool IsOnOwnSide() const;
    /// After a rejoin the players are known by side before the director knows which is its own.
    engine::Handle<BattlePlayer> PlayerOf(AREA_TYPE side) const;

    // ---- Set-up (setup.cpp)

    void ResetBody();
    void TakeStrength(float hpRate, float atkRate);
    void TakeSpeeds();
    void FindBodyParts();
    void Enter();
    void PlaceAtStart();
    void StartBySpawnKind();
    void StartWandering();
    void StartJumping();
    void StartFalling();
    void StartBoss();
    RESPAWN_MAKE_TYPE SpawnKind() const;
    engine::Object& SpawnPoint() const;

    // ---- Behaviour (behaviour.cpp)

    void Zombie_Operation();
    void BeginChase();
    void Chase();
    void Recover();

    // ---- Ways of entering the stage (entrances.cpp)

    void BeginCrawl();
    void CrawlAtTarget();
    void Crawl();
    void BeginWander();
    void Wander();
    void WalkOffLedge();
    void Tumble();
    void BeginDirectFall();
    void DirectFall();
    void Fall_Path_Spline_Move(float Distance);

    // ---- Jumpers (jumping.cpp)

    void JumpCloser();
    void TakeNextJump();
    void LeapAtTarget();
    void LeapBack();
    /// True on landing.
    bool FlyForward();
    void NextJumpStep(int step);
    /// Goes on to the next step after that many seconds, and then answers true.
    bool JumpPause(float seconds);
    const JUMP_MOVE_DATA& JumpRoute() const;
    void Jump_Path_Spline_Init(int Creator_Index);
    void Jump_Path_Spline_Move(float Distance);

    // ---- Attacks (attack.cpp)

    void Atk_Target_Init();
    bool HuntsCivilians() const;
    void Npc_Atk_TargetReset();
    bool Target_Die_Check();
    void Attack();
    engine::Routine Atk_Hit_IEnumerator(float Wait_Time);
    void Zombie_Atk_Operation();
    void StrikeCivilian();
    DAMAGE_EFFECT Damage_Effect_Select(DAMAGE_EFFECT effect) const;
    /// With a boss's rage.
    float BlowPower() const;
    ZOMBIE_THROW_OJ_INIT_DATA Throw_OJ_Make_Init(bool _Destroy_OK);
    void ThrowAsBoss();
    void Throw_OJ_Make(const ZOMBIE_THROW_OJ_INIT_DATA& Zombie_Throw_OJ_Data, int Prefab_Index);
    void CountDown();
    engine::Routine Suicider_Ready_Sound_IEnumerator();
    void Suicider_Damage_Operation();
    void Explode(BattlePlayer& credited);

    // ---- Hits (damage.cpp)

    void Normal_Zombie_Damage_Operation(const ZOMBIE_HIT_DATA& hit);
    void Kill(const ZOMBIE_HIT_DATA& hit);
    bool DiesAsRagdoll(WEAPON_TYPE weapon) const;
    bool CanFlinch() const;
    void BuildUpFlinch(int damage);
    void Dot_Damage_Operation();

    // ---- Indicators (indicators.cpp)

    void HP_UI_Init();
    void HP_Operation();
    void Arrow_UI_Make();

    // ---- Death (death.cpp)

    void BeginDeath();
    void MakeDeathEffects();
    void LieDead();
    /// `onlyForShow`: nothing in the fight reads where its limbs fall.
    void SetRagdoll(bool limp, bool onlyForShow = false);
    void Ragdoll_Start();
    void Explosion_Make(Vec3 Make_Pos);
    void Smoke_Effect_Make(Vec3 Make_Pos);
    void Die_Layer_Init(std::string_view layer);
    void Skinned_Mesh_OJ_View(bool View_Check);
    void Skinned_Mesh_OJ_Operation();

    // ---- Online battles (online.cpp)

    /// False, and nothing changed, for creation data that does not fit the tables and the arena.
    bool TakeCreationData(const rooms::Values& InstantiationData);
    engine::Routine Room_Init_IEnumerator(rooms::Values InstantiationData);
    void Join();
    void Room_Init();
    eBattleModeTierType MatchTier(const BattlePlayer& target) const;
    void TakeOnlineStrength();
    void TakeBotAim();
    const PVP_SCENARIO_DATA& SpawnStep() const;
    int OnlineStartPoint() const;
    /// The room's record names only states and paths that this zombie has.
    bool CanResume(const ZombieState& saved) const;
    void Resume();
    void ResumeOwnAction();

    // ---- A killed ping-pong zombie's way to the other side (crossing.cpp)

    bool IsPingPong() const;
    void Zombie_Switch_Init();
    void ChangeSides(int count);
    void NextCrossingState(State next);
    void BeginCrossing();
    void CrawlAcross();
    void RiseAfterCrossing();
    void WalkToTurningPoint();
    Vec3 PingPongPoint() const;
    bool HasCrossed() const;

    // ---- The template's

    OptionalObject HP_UI_OJ;
    engine::OptionalHandle<ui::Image> HP_Bar_Img;
    std::vector<engine::Handle<render::SkinnedMesh>> Skinned_Mesh_OJ;
    OptionalObject Spine_OJ;  ///< Where a faller gets up. Only fallers need it.
    engine::Handle<ZombieMirror> Mirror;
    FIELDS(Head_OJ, Berserk_OJ, Burn_Effect_OJ, Throw_Start_OJ, Boss_Poison_OJ, Suicider_Effect_OJ, HP_Bar_Pos_OJ,
           HP_Bar_Pos_Crawl_OJ, HP_UI_OJ, HP_Bar_Img, Skinned_Mesh_OJ, Spine_OJ, Mirror)

    // ---- From the set-up

    engine::Handle<BossBehaviour> Boss_Script;  ///< Empty for an ordinary zombie.
    std::map<eZombiePartType, const nDataTables::cZombie_PartsBehitDmg*> Zombie_WeakPoint_Data;
    std::shared_ptr<ZOMBIE_RESPAWN_DATA> Zombie_Respawn_Data;
    engine::Handle<ZOMBIE_MOVE_POINT_Script> Zombie_Move_Point_Script_Area_A;
    const ZOMBIE_MOVE_DATA* Move_Data_Script = nullptr;
    ZombieAnimations Animations;
    std::vector<ObjectHandle> Body_Parts;
    std::vector<engine::Handle<physics::RigidBody>> Ragdoll_Rigidbody;
    ObjectHandle Arrow_UI_OJ;
    float Zombie_Move_Speed = 0;
    float Zombie_Drop_Move_Speed = 0;
    float Zombie_Ani_Speed = 1;
    float Zombie_Move_Ani_Speed = 1;
    float Zombie_Atk_Distance = 0;
    DAMAGE_EFFECT Damage_Effect{};

    AREA_TYPE Original_Area_Type{};  ///< The side that made it, which fixes its start and turning points.
    int PVP_Scenario_Order = 0;
    int PVP_Jump_Move_Index = 0;
    bool PVP_LocalScale_Check = false;

    // ---- Running state that the room does not keep

    ObjectHandle Atk_Target_OJ;
    engine::Handle<NPC_Script> Npc_Script;
    float Atk_Target_Change_Time = 0;
    float Atk_Target_Reset_Time = 0;
    engine::RoutineHandle Zombie_Atk_Coroutine;
    engine::RoutineHandle Suicider_Ready_Sound_Coroutine;

    engine::Handle<anim::Spline> Jump_Path_Spline;
    engine::Handle<anim::Spline> Fall_Path_Spline;
    float Zombie_Fall_Time = 0;
    float Direct_Fall_Time = 0;  ///< Its speed while it falls, then seconds since it landed.
    ObjectHandle Direct_Fall_Target_OJ;

    float Poison_HP = 0;
    bool Ragdoll_Start_Check = false;
    ZOMBIE_HIT_DATA Ragdoll_Hit;  ///< The killing hit, which pushes the corpse.
    bool Head_Shot_Die_Check = false;
    bool Dot_Damage_Die_Check = false;
    float Destroy_Time = 0;            ///< Seconds until it is removed or changes sides.
    float Skinned_Mesh_View_Time = 0;  ///< Seconds until its hidden meshes appear.
};
