#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/walker.h"
#include "enemies/zombie/zombie_data.h"
#include "server/rooms/value.h"

class BossBehaviour;
class NPC_Script;
class ZombieMirror;
struct JUMP_MOVE_DATA;
struct ZOMBIE_THROW_OJ_INIT_DATA;
namespace anim {
class Spline;
}
namespace physics {
class RigidBody;
}
namespace ui {
class Image;
}

/// A zombie of any kind, from its entrance to its removal. For a boss it is the body, and a BossBehaviour on the same
/// object the mind. Online, a ZombieMirror on the same object keeps it in step with the other device.
class ZOMBIE_Script : public Walker {
public:
    using ObjectHandle = engine::Handle<engine::Object>;
    using OptionalObject = engine::OptionalHandle<engine::Object>;
    using Vec3 = engine::Vec3;

    // ---- Set-up and switches (setup.cpp)

    void Zombie_Init(const ZOMBIE_INIT_DATA& Zombie_Init_Data);
    /// Sets it up for a bot match from [id, side, `ZombieIDX`, spawn step], once both players exist.
    void OnNetworkInstantiate_AI(const rooms::Values& InstantiationData);
    void Zombie_Operation_Check(bool check) { SetOperating(check); }
    /// False freezes the pose.
    void Zombie_Ani_Operation_Check(bool check);

    int Zombie_ID = 0;
    int Zombie_Index = 0;  ///< Its `ZombieIDX`.
    ZOMBIE_TYPE Zombie_Type{};
    const nDataTables::cZombie_Attribute* Zombie_Data = nullptr;
    AREA_TYPE Area_Type{};  ///< The side whose player it attacks.
    int Zombie_HP_MAX = 0;
    int Zombie_HP_NOW = 0;
    float Zombie_Atk_Power = 0;
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<PLAYER_Script> Target_Player_Script;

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
    /// A zombie that finds itself off the navigation mesh is put where another one stands.
    void Navi_End_Pos_Init(Vec3 Target_Pos);
    void Target_LookAt();
    void Target_LookAt(const engine::Object& Target);

    ZOMBIE_ACTION_STATE Zombie_Action_State = ZOMBIE_ACTION_STATE::IDLE;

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

    int PVP_PingPong_Count = 0;  ///< How often it has crossed to the other side.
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
    void Update() override;

    engine::RoutineHandle Zombie_Atk_Coroutine;
    float Poison_HP = 0;
};
