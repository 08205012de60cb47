/*
 * Runs a defense battle as a sequence of waves. TakeDefenseStage loads the stage, counts its waves
 * and prepares the first one; during play, Defense_Zombie_Make_Operation announces a wave and then
 * advances its spawn streams on each frame. Once the kills reach the wave's total, EndWave
 * prepares the next wave or marks the stage as passed.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "data/enums/zombies.h"
#include "data/tables/scenario.h"
#include "data/tables/zombie.h"
#include "data/text_key.h"
#include "enemies/zombie/zombie_data.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "game/play_state.h"
#include "net/battle_mode.h"

namespace {

constexpr int MostWaves = 20;
TEXT_KEY(AllWavesText, "UI", 597);
constexpr int WaveKillCount = 100;  ///< The rule's text names no count; the waves' own counts decide.

std::vector<const cDefense_Pattern*> WaveRows(const std::string& pattern, int wave) {
    return ScenarioTable().Defense_Pattern.All(pattern, wave);
}

}  // namespace

void GAMEPLAY_Script::TakeDefenseStage() {
    Now_Defence_Index = PlayState().curDefenseIdx;
    // Sets Scenario_Pattern_IDX, which the wave lookups below depend on.
    TakeStageRow(ScenarioTable().Scenario_Stage.Get(Now_Defence_Index));
    STAGE_CLEAR_TYPE = eStageClearConditionType::SCCT_ClearAllWave;
    Stage_Clear_Text_Index = AllWavesText;
    Stage_Clear_Kill_Count = WaveKillCount;
    // Counts up to the first gap and no further than MostWaves: with rows for waves 1, 2, 3 and 5
    // the count is 3.
    while (MAX_Defence_Wave_Count < MostWaves && !WaveRows(Scenario_Pattern_IDX, MAX_Defence_Wave_Count + 1).empty()) {
        ++MAX_Defence_Wave_Count;
    }
    BeginWave();
}

void GAMEPLAY_Script::BeginWave() {
    ++Now_Defence_Wave_Count;
    // Kills are compared with the total of this wave alone. Carried over, they would end the next
    // wave early.
    Zombie_Kill_Count = 0;
    MAX_Defence_Zombie_Count = 0;
    Defense_Zombie_Make_Class.clear();
    for (const cDefense_Pattern* row : WaveRows(Scenario_Pattern_IDX, Now_Defence_Wave_Count)) {
        MAX_Defence_Zombie_Count += row->ZombieCount;
        Defense_Zombie_Make_Class.push_back({row->Zombie_Group_Index, row->RespawnPointIDX, row->ZombieCount,
                                             row->RespawnStartTime, row->RespawnDelayTime, row->RespawnActionType});
    }
    Defense_Zombie_Make_State = DEFENSE_ZOMBIE_MAKE_STATE::WAVE_INIT;
}

void GAMEPLAY_Script::Defense_Zombie_Make_Operation() {
    if (!IsDefenseBattle()) return;
    if (Defense_Zombie_Make_State == DEFENSE_ZOMBIE_MAKE_STATE::WAVE_INIT) {
        GamePlay_UI_Script->Wave_Msg_UI_View();
        Defense_Zombie_Make_State = DEFENSE_ZOMBIE_MAKE_STATE::MAKE_OPERATION;
        // The streams start on the next frame, after the announcement.
        return;
    }
    for (DEFENSE_ZOMBIE_MAKE_Class& stream : Defense_Zombie_Make_Class) RunStream(stream);
}

void GAMEPLAY_Script::RunStream(DEFENSE_ZOMBIE_MAKE_Class& stream) {
    // A stream's start time runs out before its spawn interval begins to count.
    if (stream.Respawn_Start_Time > 0) {
        stream.Respawn_Start_Time -= engine::Time::Delta();
        return;
    }
    stream.Respawn_Now_Delay_Time -= engine::Time::Delta();
    // Zombie_Max_Count holds the zombies still to come, so a stream of 3 stops spawning after its
    // third.
    if (stream.Zombie_Max_Count <= 0 || stream.Respawn_Now_Delay_Time > 0) return;
    --stream.Zombie_Max_Count;
    stream.Respawn_Now_Delay_Time = stream.Respawn_Delay_Time;

    const auto kinds = ZombieTable().Zombie_Group_Index.All(stream.Zombie_Group_Index);
    const auto row = std::make_shared<ZOMBIE_RESPAWN_DATA>();
    // The group must list at least one kind, since a zombie is picked from it without a test for
    // an empty list.
    row->ZombieIDX = kinds.at(engine::Random().Range(0, static_cast<int>(kinds.size())))->ZombieIDX;
    row->Respawn_Make_Type = stream.Respawn_Action_Type;
    row->Respawn_Point_Index = stream.Respawn_Point_IDX;
    row->Zombie_Atk_Target = ZOMBIE_ATK_TARGET::PLAYER;
    // Goes past the scenario's schedule, because the stream has already done the waiting.
    Zombie_Char_Make_Scenario(row);
}

void GAMEPLAY_Script::EndWave() {
    if (Now_Defence_Wave_Count < MAX_Defence_Wave_Count) return BeginWave();
    // Reached after the last wave only; from here the stage ends as it does when a holdout timer
    // expires.
    Last_Shot_Type = LAST_SHOT_TYPE::LAST_SHOT_PASS;
}
