/*
 * Turns table rows into zombies on the field. First_PVE_Zombie_Init loads the scenario's rows,
 * Zombie_Make_Condition_Check schedules those that are due, and Zombie_Char_Make_Time_Operation
 * counts down each delay before Zombie_Char_Make_Scenario builds the zombie. Scheduled entries are
 * keyed by position in Zombie_Respawn_Data_Area_A, so that list must keep its order. Defense
 * battles load no rows here and call Zombie_Char_Make_Scenario directly.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/tables/scenario.h"
#include "data/tables/zombie.h"
#include "enemies/move_points.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/time.h"
#include "net/battle_mode.h"

namespace {

constexpr int BossId = 0;

ZOMBIE_RESPAWN_DATA SpawnRowOf(const cStage_ZombieScenario& row) {
    return {
        .ZombieIDX = row.ZombieIDX,
        .Respawn_Condition_Type = row.ZombieRespawnType,
        .Respawn_Condition_1_Value = static_cast<float>(row.ZombieRespawnType_V1),
        .Respawn_Condition_2_Value = static_cast<float>(row.ZombieRespawnType_V2),
        .Respawn_Make_Type = row.RespawnActionType,
        .Respawn_Point_Index = row.RespawnPointIDX,
        .Respawn_Delay_Time = row.RespawnDelayTime,
        .Zombie_Atk_Target = row.AttackTargetType,
        .WarningMag_Index = row.UseWarningMsg,
        .WarningMag_Delay_Time = row.WarningMsgDelayTime,
    };
}

}  // namespace

void GAMEPLAY_Script::First_PVE_Zombie_Init() {
    if (IsDefenseBattle()) return;
    for (const auto* row : ScenarioTable().Stage_ZombieScenario.All(Scenario_Pattern_IDX)) {
        Zombie_Respawn_Data_Area_A.push_back(std::make_shared<ZOMBIE_RESPAWN_DATA>(SpawnRowOf(*row)));
    }
}

/// A roar's rows are never marked, so a later roar summons them again.
void GAMEPLAY_Script::Zombie_Make_Condition_Check() {
    for (int index = 0; index < std::ssize(Zombie_Respawn_Data_Area_A); ++index) {
        ZOMBIE_RESPAWN_DATA& row = *Zombie_Respawn_Data_Area_A[index];
        if (row.Make_Check || !IsDue(row, index)) continue;
        // A marked row is skipped from now on; without the mark, a kill count once reached would
        // schedule the row again on each check.
        row.Make_Check = row.Respawn_Condition_Type != ZOMBIE_RESPAWN_CONDITION_TYPE::BOSS_ROAR;
        // Assigning replaces the entry left by an earlier roar, so the row starts over with its
        // full delay.
        Zombie_Char_Make_Dictionary[index] = {.Wait_Time = row.Respawn_Delay_Time};
    }
    // Runs in the same call, so a row with no delay is spawned in the frame it falls due.
    Zombie_Char_Make_Time_Operation();
}

bool GAMEPLAY_Script::IsDue(const ZOMBIE_RESPAWN_DATA& row, int index) const {
    const int value = static_cast<int>(row.Respawn_Condition_1_Value);
    switch (row.Respawn_Condition_Type) {
        case ZOMBIE_RESPAWN_CONDITION_TYPE::KILL_COUNT: return Zombie_Kill_Count >= value;
        case ZOMBIE_RESPAWN_CONDITION_TYPE::TARGET_KILL_COUNT:
            // Value 2 names the zombie and value 1 the count: a row with 5 and 301 waits for five
            // kills of zombie 301.
            return HasKilled(static_cast<int>(row.Respawn_Condition_2_Value), value);
        case ZOMBIE_RESPAWN_CONDITION_TYPE::PLAYER_MOVE_POINT: return Player_Script->Move_Point_End_Check(value);
        case ZOMBIE_RESPAWN_CONDITION_TYPE::BOSS_ROAR: {
            const auto* boss = Zombie_Script.Find(BossId);
            const bool roaring = boss && *boss && (*boss)->Boss_Action_State_Return() == BOSS_ACTION_STATE::ATK_ANGER;
            // Each roar has its own window of rows: with a start of 4 and a summon count of 3,
            // rows 4 to 6 are due.
            const int place = index - Boss_Roar_Zombie_Make_Start;
            return roaring && place >= 0 && place < GameConst::BOSS_SUMMONCOUNT;
        }
    }
    return false;
}

/// Row 0 is the boss's own.
void GAMEPLAY_Script::Boss_Roar_Zombie_Count_Init() {
    Boss_Roar_Zombie_Make_Start += GameConst::BOSS_SUMMONCOUNT;
    // With 7 rows and a summon count of 3 the start goes 1, 4, then 7, which is past the last row
    // and wraps to 1.
    if (Boss_Roar_Zombie_Make_Start >= std::ssize(Zombie_Respawn_Data_Area_A)) Boss_Roar_Zombie_Make_Start = 1;
}

void GAMEPLAY_Script::Zombie_Char_Make_Time_Operation() {
    for (auto& [row, spawn] : Zombie_Char_Make_Dictionary) {
        // Finished entries stay in the dictionary, so this flag is what prevents a second spawn.
        if (spawn.Make_Check) continue;
        spawn.Wait_Time -= engine::Time::Delta();
        spawn.Make_Check = spawn.Wait_Time <= 0;
        if (spawn.Make_Check) Zombie_Char_Make_Scenario(Zombie_Respawn_Data_Area_A[row]);
    }
}

void GAMEPLAY_Script::Zombie_Char_Make_Scenario(const std::shared_ptr<ZOMBIE_RESPAWN_DATA>& row) {
    // Index 0 stands for no zombie. Leaving before Zombie_ID advances means such a row uses up no
    // ID.
    if (row->ZombieIDX == 0) return;
    const cZombie_Attribute& attribute = ZombieTable().Zombie_Attribute.Get(row->ZombieIDX);
    // Decides which pair of attack and HP rates applies below.
    const bool boss = row->ZombieIDX <= LastBossIndex;

    ZOMBIE_INIT_DATA data;
    data.Zombie_ID = Zombie_ID++;
    data.Zombie_Data = &attribute;
    data.Zombie_WeakPoint_Data = ZombieTable().Zombie_PartsBehitDmg.All(attribute.PartsBehitDmgRateGroup);
    data.Zombie_Respawn_Data = row;
    data.Zombie_Move_Point_Script_Area_A = Zombie_Move_Point_Script_Area_A;
    data.Move_Data_Script = &Zombie_Move_Point_Script_Area_A->Zombie_Move_Data;
    data.Zombie_Atk_Rate = boss ? Boss_Zombie_Atk_Rate : Zombie_Atk_Rate;
    data.Zombie_HP_Rate = boss ? Boss_Zombie_HP_Rate : Zombie_HP_Rate;
    data.GamePlay_Script = this;
    data.Target_Player_Script = Player_Script;
    data.Area_Type = Player_Area_Type;

    const auto zombie = Zombie_Make_OJ(data.Zombie_ID, attribute.PrefabName);
    // Stored before Zombie_Init, so a lookup by ID made during that call already finds the zombie.
    Zombie_Script[data.Zombie_ID] = zombie;
    zombie->Zombie_Init(data);
    GamePlay_UI_Script->Warning_UI_View(row->WarningMag_Index, row->WarningMag_Delay_Time);
}
