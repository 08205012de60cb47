/*
 * Prepares a battle from the data tables. Awake_Stage_Data_Init picks a loader by battle mode; the
 * loader fills the shared pattern, rates and clear rule, and the move point prefab named after
 * that pattern is then built. First_Npc_Init has to come later, because it needs the clear rule,
 * the NPC rate and the move points left by that step. First_Turret_Init adds the turret of a
 * defense battle from the player's saved weapons.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/move_point.h"
#include "battle/weapons/turret.h"
#include "data/enums/modes.h"
#include "data/enums/stages.h"
#include "data/enums/weapons.h"
#include "data/tables/npc.h"
#include "data/tables/scenario.h"
#include "data/tables/weapon.h"
#include "enemies/move_points.h"
#include "enemies/npc/npc.h"
#include "engine/scene/template.h"
#include "foundation/debug.h"
#include "game/cheat_script.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "net/battle_mode.h"

namespace {

constexpr int TrialGasBombDamage = 150;

NPC_MOVE_DATA StepOf(const cStage_NPCScenario& row) {
    return {
        .Move_Order = row.ScenarioOder,
        .Move_Point_Index = row.NPCMovePointIDX,
        .Angle_Change = row.UseAngleChange,
        .Move_Condition_Type = row.MoveConditionType,
        .Move_Condition_1_Value = static_cast<float>(row.MoveConditionTypeV1),
        .Move_Condition_2_Value = static_cast<float>(row.MoveConditionTypeV2),
        .Standby_Ani = row.StandByAni,
        .Move_Ani = row.MoveAni,
        .Move_Delay_Time = row.MoveDelayTime,
        .Move_Speed = row.MoveSpeed,
        .Angle_Speed = row.Angle_Speed,
    };
}

}  // namespace

void GAMEPLAY_Script::Awake_Stage_Data_Init() {
    switch (BattleMode()) {
        case eModeType::MT_Scenario: TakeScenarioStage(); break;
        case eModeType::MT_Experience: TakeTrialStage(); break;
        case eModeType::MT_Defense: TakeDefenseStage(); break;
        // The arena returns early, so no pattern prefab is built for it; an unknown mode is logged
        // and leaves the same way.
        case eModeType::MT_Battle: return TakeArena();
        default: return Debug::LogErrorFormat("GameManager.instance.curModeType = {0}", engine::EnumName(BattleMode()));
    }
    Awake_Move_Point_Script_Make();
}

void GAMEPLAY_Script::TakeScenarioStage() {
    // An index below 1 is raised to 1, so 0 loads stage 1.
    Now_Stage_Index = std::max(GameManager::instance().curScenarioIdx, 1);
    const cScenario_Stage& stage = ScenarioTable().Scenario_Stage.Get(Now_Stage_Index);
    TakeStageRow(stage);
    TakeClearRule(stage.StageClearIDX);
    // TakeStageRow has just reset the type to normal, so this must follow it. Defense shares that
    // method without this step and therefore stays normal.
    if (stage.ScenarioStageType == eScenarioStageType::SST_Boss) SCENARIO_TYPE = eScenarioStageType::SST_Boss;
    Npc_HP_Rate = stage.NPCHPRate;
    Gas_Bomb_Damage = stage.GasCylinderDmg;
    Stage_Clear_UseFirstClearReward = stage.UseFirstClearReward;
    First_Event_Scene_Init(stage);
    // Must follow TakeClearRule, which would otherwise write the table's count over this one.
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Fast_Clear) Stage_Clear_Kill_Count = 1;
}

void GAMEPLAY_Script::First_Event_Scene_Init(const cScenario_Stage& stage) {
    // Leaves both scene indices as they were. The state machine shows a speech only for an index
    // above 0.
    if (CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_Event_Scene_Skip) return;
    Start_Event_Scene_Index = stage.StartEventSceneIDX;
    Clear_Event_Scene_Index = stage.ClearEventSceneIDX;
}

void GAMEPLAY_Script::TakeTrialStage() {
    // Builds a separate weapon object, whose grade and level are replaced below by those of the
    // trial. A trial weapon must have been chosen, since value() throws on an empty optional.
    Experience_WEAPON_DATA = std::make_unique<cWeaponData>(GameManager::instance().ExperienceWeapon.value());
    const cWeaponTable& weapons = WeaponTable();
    // Two lookups: the weapon's type finds its attribute row, and the group type in that row finds
    // the trial settings.
    const cWeapon_Group& group =
        weapons.Weapon_Group.Get(weapons.Weapon_Attribute.Get(Experience_WEAPON_DATA->WeaponType).WeaponGroupType);
    Experience_WEAPON_DATA->Grade = group.ExpModeWeaponGrade;
    Experience_WEAPON_DATA->Level = group.ExpModeWeaponLv;

    SCENARIO_TYPE = eScenarioStageType::SST_Normal;
    Scenario_Pattern_IDX = group.ExpModePatternIDX;
    Zombie_Atk_Rate = group.ExpModeZombieATKRate;
    Zombie_HP_Rate = group.ExpModeZombieHPRate;
    Gas_Bomb_Damage = TrialGasBombDamage;
    TakeClearRule(group.ExpModeClearIDX);
}

void GAMEPLAY_Script::TakeStageRow(const cScenario_Stage& stage) {
    SCENARIO_TYPE = eScenarioStageType::SST_Normal;
    Scenario_Pattern_IDX = stage.ScenarioPatternIDX;
    Zombie_Atk_Rate = stage.ZombieATKRate;
    Zombie_HP_Rate = stage.ZombieHPRate;
    Boss_Zombie_Atk_Rate = stage.BossATKRate;
    Boss_Zombie_HP_Rate = stage.BossHPRate;
}

void GAMEPLAY_Script::TakeClearRule(int stageClearIdx) {
    const cStage_Clear& rule = ScenarioTable().Stage_Clear.Get(stageClearIdx);
    STAGE_CLEAR_TYPE = rule.StageClearConditionType;
    Stage_Clear_Target_Index = rule.PurposeZombieType;
    Stage_Clear_Kill_Count = rule.ZombieKillCount;
    // GamePlay_Time_Operation counts this down in place, so during play it holds the time left and
    // no longer the table's limit.
    Stage_Clear_Limit_Time = static_cast<float>(rule.LimitTimeSec);
    Stage_Clear_Text_Index = rule.StageClearTypeString;
}

void GAMEPLAY_Script::Awake_Move_Point_Script_Make() {
    const std::string folder = IsDefenseBattle() ? "10_Defense_Move_Point_Prefab/" : "9_Scenario_Move_Point_Prefab/";
    // The result is dereferenced at once, so each pattern needs a prefab of its own name in the
    // folder of its mode.
    engine::Object& points = *engine::Instantiate(folder + Scenario_Pattern_IDX, Vec3(), engine::Quat());
    Player_Move_Point_Script_Area_A = points.GetInChildren<PLAYER_MOVE_POINT_Script>();
    Zombie_Move_Point_Script_Area_A = points.GetInChildren<ZOMBIE_MOVE_POINT_Script>();
    // Spawned zombies are given a pointer to this script's Zombie_Move_Data, so it is initialized
    // before the first spawn.
    Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Init();
    Npc_Move_Point_Script = points.GetInChildren<NPC_MOVE_POINT_Script>();
    Turret_Point_OJ = points.Find("TURRET_POINT");
    // The positions are optional in general, but Boss_Opening_Start reads Boss_Opening_Pos_OJ, so
    // the prefab of a boss stage has to carry them.
    if (const auto boss = points.GetInChildren<BOSS_BERSERK_POS_Script>()) {
        Boss_Berserk_Pos_OJ = boss->Boss_Berserk_Pos;
        Boss_Opening_Pos_OJ = boss->Boss_Opening_Pos;
    }
}

void GAMEPLAY_Script::First_Npc_Init() {
    // Hidden for every battle first; MakeNpc then sets up the display for each NPC it makes.
    GamePlay_UI_Script->Npc_UI_Off();
    if (!ProtectsNpcs()) return;
    for (const cStage_NPC* row : ScenarioTable().Stage_NPC.All(Scenario_Pattern_IDX)) MakeNpc(*row);
}

void GAMEPLAY_Script::MakeNpc(const cStage_NPC& row) {
    const cNPC_Attribute& attribute = NPCTable().NPC_Attribute.Get(row.NPCIDX);
    NPC_INIT_DATA data;
    // The size before insertion numbers the NPCs 0, 1, 2 and so on. The same number picks the move
    // point, map key, object name and UI slot, so the prefab needs at least as many points as
    // there are NPC rows.
    data.Index = static_cast<int>(Npc_Script.size());
    data.Npc_PrefabName = attribute.PrefabName;
    // The cast drops the fraction: a rate of 1.5 on 101 HP gives 151.
    data.Npc_HP_Max = data.Npc_HP_Now = static_cast<int>(Npc_HP_Rate * static_cast<float>(attribute.Hp));
    data.Move_Point_OJ = Npc_Move_Point_Script->Npc_Move_Point.at(data.Index).Npc_Move_Point;
    // Steps are selected by the row's NPCOrderID, not by data.Index, so the two numberings may
    // differ.
    for (const auto* step : ScenarioTable().Stage_NPCScenario.All(Scenario_Pattern_IDX, row.NPCOrderID)) {
        data.Move_Data_Script.push_back(StepOf(*step));
    }

    const auto body = engine::Instantiate("5_Npc_Prefab/Npc_" + attribute.PrefabName);
    body->SetName("Npc_" + std::to_string(data.Index));
    Npc_Script[data.Index] = body->Get<NPC_Script>();
    Npc_Script[data.Index]->Npc_Init(this, data);
    GamePlay_UI_Script->Npc_UI_Init(data.Index, attribute.IconImgName);
}

void GAMEPLAY_Script::First_Turret_Init() {
    const cWeaponData* weapon = GameManager::instance().GameData.GetDEFWeapon(eWeaponGroupType::WGT_AT);
    // Without a saved weapon of this group a defense battle goes on with no turret, so
    // Turret_Script may remain unset.
    if (!IsDefenseBattle() || !weapon) return;
    const auto turret = engine::Instantiate("5_Turret_Prefab/TURRET_" + weapon->Attribute->WeaponPrefab);
    turret->SetName("Turret_" + weapon->Attribute->WeaponPrefab);
    Turret_Script = turret->Get<TURRET_Script>();
    Turret_Script->Turret_Init(this, *weapon);
}
