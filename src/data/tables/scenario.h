/*
 * Groups the twelve tables that describe stages, their rewards and their scripts, and hands them
 * out through one const reference, so callers read the rows but cannot change them that way.
 * Tables are joined by index values held in the rows, not by pointers.
 */
#pragma once

#include "data/table.h"
#include "data/tables/scenario_rows.h"

namespace nDataTables {

struct cScenarioTable {
    Table<cDefense_Pattern> Defense_Pattern;
    Table<cScenario_AreaClearReward> Scenario_AreaClearReward;
    Table<cScenario_AreaDisplay> Scenario_AreaDisplay;
    Table<cScenario_RepeatReward> Scenario_RepeatReward;
    Table<cScenario_Stage> Scenario_Stage;
    Table<cStage_Clear> Stage_Clear;
    Table<cStage_EventScene> Stage_EventScene;
    Table<cStage_NPC> Stage_NPC;
    Table<cStage_NPCScenario> Stage_NPCScenario;
    Table<cStage_PlayerScenario> Stage_PlayerScenario;
    Table<cStage_ZombieScenario> Stage_ZombieScenario;
    Table<cSweep_Level> Sweep_Level;
    // Names the same tables as the members above, in the same order; a new table needs both
    // entries.
    FIELDS(Defense_Pattern, Scenario_AreaClearReward, Scenario_AreaDisplay, Scenario_RepeatReward, Scenario_Stage,
           Stage_Clear, Stage_EventScene, Stage_NPC, Stage_NPCScenario, Stage_PlayerScenario, Stage_ZombieScenario,
           Sweep_Level)
};

/// The Scenario group of the game's tables, read from its sheets with the others on first use.
const cScenarioTable& ScenarioTable();

}  // namespace nDataTables
