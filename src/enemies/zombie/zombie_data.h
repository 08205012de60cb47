#pragma once

#include <memory>
#include <vector>

#include "battle/battle_types.h"
#include "data/tables/zombie.h"
#include "engine/scene/handle.h"

class GAMEPLAY_Script;
class PLAYER_Script;
class ZOMBIE_MOVE_POINT_Script;
struct ZOMBIE_MOVE_DATA;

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
    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    engine::Handle<PLAYER_Script> Target_Player_Script;
    AREA_TYPE Area_Type{};
};
