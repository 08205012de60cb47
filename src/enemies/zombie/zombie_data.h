#pragma once

#include <memory>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/scene/handle.h"
#include "net/battle_types.h"

class BattleDirector;
class BattlePlayer;
class ZOMBIE_MOVE_POINT_Script;
struct ZOMBIE_MOVE_DATA;
namespace nDataTables {

ENUM_DECLARATION(RESPAWN_MAKE_TYPE)
ENUM_DECLARATION(ZOMBIE_ATK_TARGET)
ENUM_DECLARATION(ZOMBIE_RESPAWN_CONDITION_TYPE)

struct cZombie_Attribute;
struct cZombie_PartsBehitDmg;
}  // namespace nDataTables
using namespace nDataTables;

ENUM(ZOMBIE_ACTION_STATE, IDLE, PVP_CRAWL_MOVE_INIT, PVP_CRAWL_CENTER_MOVE, PVP_CRAWL_RISE, PVP_CRAWL_PINGPONG_MOVE,
     RESPAWN_CRAWL_INIT, RESPAWN_CRAWL, WANDER_INIT, WANDER, WANDER_WAIT, JUMP_INIT, JUMP_MOVE, JUMP_NEXT_INIT,
     JUMP_ATK_FORWARD, JUMP_ATK_BACK, FALL_INIT, FALL_POINT_MOVE, FALL_START, FALL_END, DIRECT_FALL_INIT, DIRECT_FALL,
     DIRECT_FALL_END, MOVE_INIT, MOVE, ATK, ATK_SUICIDER, ATK_CHANGE, WAIT, DIE_ANI_WAIT, DIE_ANI_INIT, DIE_ANI)

ENUM(ZOMBIE_ANI_INDEX, ANI_IDLE, ANI_MOVE, ANI_RUN, ANI_CRAWL_MOVE, ANI_CRAWL_MOVE_CROSS_FADE, ANI_ATK, ANI_DAMAGE,
     ANI_RISE_1, ANI_RISE_2, ANI_JUMP_START, ANI_JUMP_END, ANI_JUMP_ATK, ANI_DIRECT_FALL_START, ANI_DIRECT_FALL_RISE,
     ANI_DIE, ANI_HEAD_DIE, ANI_DIE_PVP, BOSS_APEAR, BOSS_HOWL, BOSS_BERSERK, BOSS_THROW_1_WAIT, BOSS_THROW_1,
     BOSS_THROW_2_WAIT, BOSS_THROW_2, BOSS_ATK_WAIT, BOSS_ATK, BOSS_SETBACK, BOSS_JUMP_START, BOSS_JUMP_END,
     BOSS_GO_DOWN, BOSS_GO_UP, BOSS_DIE)

/// `ATK_ANGER` is the roar that summons zombies. In `SETBACK` a boss is on its way to a berserk point and cannot be
/// hurt.
ENUM(BOSS_ACTION_STATE, IDLE, MOVE_INIT, MOVE, ATK_ANGER, ATK_THROW, ATK_APPROACH, WAIT, SETBACK, BERSERK, BERSERK_ATK,
     DIE_ANI_WAIT, DIE_ANI_INIT, DIE_ANI)

/// One hit on a zombie.
struct ZOMBIE_HIT_DATA {
    int Damage_Value = 0;  ///< With every factor applied.
    engine::Vec3 Shot_Start_Pos;
    engine::Vec3 Shot_Hit_Pos;
    engine::Handle<engine::Object> Ragdoll_Hit_OJ;  ///< The body part; empty for burning.
    bool Head_Shot_Check = false;
    bool Critical_Check = false;
    WEAPON_TYPE Weapon_Type = WEAPON_TYPE::RIFLE;
    DAMAGE_NUM_KIND Damage_Num_Kind = DAMAGE_NUM_KIND::NORMAL;
    engine::Handle<BattlePlayer> Hit_Player_Script;
};

/// One spawn row of a stage or a defense wave.
struct ZOMBIE_RESPAWN_DATA {
    /// A jumper's `Respawn_Point_Index` is this plus the index of its route, and a faller's likewise.
    static constexpr int JumpPointOffset = 10000;
    static constexpr int FallPointOffset = 1000;

    int ZombieIDX = 0;
    ZOMBIE_RESPAWN_CONDITION_TYPE Respawn_Condition_Type{};
    float Respawn_Condition_1_Value = 0;
    float Respawn_Condition_2_Value = 0;
    RESPAWN_MAKE_TYPE Respawn_Make_Type{};
    int Respawn_Point_Index = 0;  ///< The zombie takes the offset off.
    float Respawn_Delay_Time = 0;
    ZOMBIE_ATK_TARGET Zombie_Atk_Target{};  ///< The zombie writes back whom it has chosen.
    int WarningMag_Index = 0;
    float WarningMag_Delay_Time = 0;
    bool Make_Check = false;  ///< It has been spawned.
};

struct ZOMBIE_INIT_DATA {
    int Zombie_ID = 0;
    const nDataTables::cZombie_Attribute* Zombie_Data = nullptr;
    std::vector<const nDataTables::cZombie_PartsBehitDmg*> Zombie_WeakPoint_Data;
    // These three are empty online.
    std::shared_ptr<ZOMBIE_RESPAWN_DATA> Zombie_Respawn_Data;  ///< Shared with the director.
    engine::Handle<ZOMBIE_MOVE_POINT_Script> Zombie_Move_Point_Script_Area_A;
    const ZOMBIE_MOVE_DATA* Move_Data_Script = nullptr;
    float Zombie_Atk_Rate = 1;
    float Zombie_HP_Rate = 1;
    engine::Handle<BattleDirector> GamePlay_Script;
    engine::Handle<BattlePlayer> Target_Player_Script;
    AREA_TYPE Area_Type{};
};

/// All that changes in a zombie's life, apart from its pose. Online the room keeps each of these fields, under the
/// zombie's id and the field's name, so that a player who rejoins finds the zombie as it was.
struct ZombieState {
    int Zombie_HP_MAX = 0;
    int Zombie_HP_NOW = 0;
    AREA_TYPE Area_Type{};  ///< The side whose player it attacks.
    ZOMBIE_ACTION_STATE Zombie_Action_State{};
    bool Respawn_Crawl_Rise_Check = false;
    float Respawn_Crawl_Rise_Time = 0;
    engine::Vec3 Wander_Target_Pos;
    float Wander_Wait_Time = 0;
    int Jump_Path_Spline_Index = 0;
    float Jump_Path_Distance = 0;
    float Jump_Path_Step_Time = 0;
    int Jump_Path_Step = 0;
    bool Jump_Path_Atk_Ani_Check = false;
    float Jump_Path_Atk_Ani_Time = 0;
    float Fall_Path_Distance = 0;  ///< Once it has left the ledge, seconds.
    bool Fall_End_Check = false;
    bool Run_Move_Check = false;
    float Zombie_Atk_Time = 0;
    float Zombie_Wait_Time = 0;
    float PVP_Crawl_Ani_Time = 0;
    float Damage_Wait_Point = 0;  ///< Damage taken toward the next flinch.
    bool Dot_Damage_Check = false;
    float Dot_Cycle_Time = 0;
    float Dot_Duration_Time = 0;
    float Dot_Duration_Time_MAX = 0;
    bool Die_Bomb_Effect_Check = false;
    bool Die_Smoke_Effect_Check = false;
    ZOMBIE_ANI_INDEX PVP_Last_Play_Ani_Index{};
    int PVP_PingPong_Count = 0;  ///< How often it has crossed to the other side.

    FIELDS(Zombie_HP_MAX, Zombie_HP_NOW, Area_Type, Zombie_Action_State, Respawn_Crawl_Rise_Check,
           Respawn_Crawl_Rise_Time, Wander_Target_Pos, Wander_Wait_Time, Jump_Path_Spline_Index, Jump_Path_Distance,
           Jump_Path_Step_Time, Jump_Path_Step, Jump_Path_Atk_Ani_Check, Jump_Path_Atk_Ani_Time, Fall_Path_Distance,
           Fall_End_Check, Run_Move_Check, Zombie_Atk_Time, Zombie_Wait_Time, PVP_Crawl_Ani_Time, Damage_Wait_Point,
           Dot_Damage_Check, Dot_Cycle_Time, Dot_Duration_Time, Dot_Duration_Time_MAX, Die_Bomb_Effect_Check,
           Die_Smoke_Effect_Check, PVP_Last_Play_Ani_Index, PVP_PingPong_Count)
};
