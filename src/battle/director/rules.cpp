/*
 * Decides when a battle is won or lost and plays out the loss. Game_Clear_Operation turns a met
 * kill goal, a finished wave or an expired time limit into the way the stage ends, while
 * Game_Over_Operation picks the reason for a loss and moves the state to GAME_OVER_INIT.
 * GameOver_Init then stops the battle and starts the timed loss sequence. The checks share the
 * kill counters, the remaining time and STAGE_CLEAR_TYPE, so kills and time must be up to date
 * before they run.
 */
#include "battle/clear_rule.h"
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/enums/modes.h"
#include "data/enums/stages.h"
#include "data/enums/zombies.h"
#include "enemies/npc/npc.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"
#include "game/reports.h"
#include "game/stages.h"
#include "net/battle_mode.h"

namespace {

using enum eStageClearConditionType;

constexpr float LossTimeScale = 0.3f;
constexpr float FallSeconds = 1;
constexpr float LieSeconds = 3;

}  // namespace

void GAMEPLAY_Script::GamePlay_Time_Operation() {
    GamePlay_Time += engine::Time::Delta();
    if (HasTimeLimit(STAGE_CLEAR_TYPE)) {
        // Held at zero: with 0.01 left and a step of 0.03 the result is 0, which the "<= 0" tests
        // below accept.
        Stage_Clear_Limit_Time = std::max(0.f, Stage_Clear_Limit_Time - engine::Time::Delta());
    }
}

/// At least one, whatever the count asked for.
bool GAMEPLAY_Script::HasKilled(int zombieIndex, int count) const {
    const auto kills = Zombie_IDX_Kill_Count.find(zombieIndex);
    return kills != Zombie_IDX_Kill_Count.end() && kills->second >= count;
}

bool GAMEPLAY_Script::IsKillGoalMet() const {
    if (SCENARIO_TYPE == eScenarioStageType::SST_Boss) {
        // A boss stage ignores STAGE_CLEAR_TYPE. One entry with an index from 1 to LastBossIndex
        // is enough, and its count is not looked at.
        return std::ranges::any_of(Zombie_IDX_Kill_Count,
                                   [](const auto& kills) { return kills.first >= 1 && kills.first <= LastBossIndex; });
    }
    switch (STAGE_CLEAR_TYPE) {
        case SCCT_KillAllZombie:
        case SCCT_KillAllZombieInTime:
        case SCCT_ProtectNPC: return Zombie_Kill_Count >= Stage_Clear_Kill_Count;
        case SCCT_KillSpecificZombie:
        case SCCT_KillSpecificZombieInTime: return HasKilled(Stage_Clear_Target_Index, Stage_Clear_Kill_Count);
        // Types without a kill goal, such as SCCT_ClearAllWave, land here; Game_Clear_Operation
        // tests waves and time itself.
        default: return false;
    }
}

std::optional<std::pair<int, int>> GAMEPLAY_Script::KillGoalProgress() const {
    // No progress is given for a boss stage, which has no count to reach, or for a goal of zero or
    // less.
    if (SCENARIO_TYPE == eScenarioStageType::SST_Boss || Stage_Clear_Kill_Count <= 0) return std::nullopt;
    int kills = 0;
    switch (STAGE_CLEAR_TYPE) {
        case SCCT_KillAllZombie:
        case SCCT_KillAllZombieInTime:
        case SCCT_ProtectNPC: kills = Zombie_Kill_Count; break;
        case SCCT_KillSpecificZombie:
        case SCCT_KillSpecificZombieInTime: {
            const auto found = Zombie_IDX_Kill_Count.find(Stage_Clear_Target_Index);
            kills = found == Zombie_IDX_Kill_Count.end() ? 0 : found->second;
            break;
        }
        default: return std::nullopt;
    }
    // Capped at the goal: 12 kills for a goal of 10 read as 10 of 10.
    return std::pair(std::min(kills, Stage_Clear_Kill_Count), Stage_Clear_Kill_Count);
}

bool GAMEPLAY_Script::LastShot_Clear_Check() const {
    // Last_Zombie_Script is dereferenced only once WasKilledByBullet holds, so keep this order.
    return GamePlay_State == GAMEPLAY_STATE::GAME_PLAY && IsKillGoalMet() && WasKilledByBullet() &&
           Last_Zombie_Script->Zombie_Type != ZOMBIE_TYPE::BAT;
}

bool GAMEPLAY_Script::ProtectsNpcs() const {
    return STAGE_CLEAR_TYPE == SCCT_ProtectNPC || STAGE_CLEAR_TYPE == SCCT_ProtectNPCInTime;
}

int GAMEPLAY_Script::LivingNpcCount() const {
    // An empty map gives 0, which Game_Over_Operation takes as a loss on a protect stage, so the
    // NPCs must be made before that check runs.
    return static_cast<int>(
        std::ranges::count_if(Npc_Script, [](const auto& npc) { return npc.second->Npc_HP_Now > 0; }));
}

/// It only decides how the stage is to end; the death step, which follows, ends it.
void GAMEPLAY_Script::Game_Clear_Operation() {
    if (IsKillGoalMet()) {
        Last_Shot_Type = LAST_SHOT_TYPE::LAST_SHOT_OK;
    } else if (STAGE_CLEAR_TYPE == SCCT_ClearAllWave && Zombie_Kill_Count >= MAX_Defence_Zombie_Count) {
        // The wave's own total decides here, not Stage_Clear_Kill_Count; EndWave then opens the
        // next wave or ends the stage.
        EndWave();
    } else if (SCENARIO_TYPE == eScenarioStageType::SST_Normal && IsHoldingOut(STAGE_CLEAR_TYPE) &&
               Stage_Clear_Limit_Time <= 0) {
        // Time can run out in a frame without a kill, so the flag for the death step is raised
        // here.
        Zombie_Die_Operation_Check = true;
        Last_Shot_Type = LAST_SHOT_TYPE::LAST_SHOT_PASS;
    }
}

/// A loss in the same frame as a clear counts.
void GAMEPLAY_Script::Game_Over_Operation() {
    // The order settles which reason wins: a player at zero HP in the frame the time runs out
    // gives PLAYER_DIE.
    if (Player_Script->Player_HP_Now <= 0) {
        GameOver_Type = GAMEOVER_TYPE::PLAYER_DIE;
    } else if (IsRaceAgainstTime(STAGE_CLEAR_TYPE) && Stage_Clear_Limit_Time <= 0) {
        GameOver_Type = GAMEOVER_TYPE::TIME_OVER;
    } else if (ProtectsNpcs() && LivingNpcCount() == 0) {
        GameOver_Type = GAMEOVER_TYPE::NPC_DIE;
    } else {
        return;
    }
    GamePlay_State = GAMEPLAY_STATE::GAME_OVER_INIT;
}

void GAMEPLAY_Script::ReportClear() {
    const PLAYER_Script& player = *Player_Script;
    Reports().UAT_StageClearCount(Now_Stage_Index, static_cast<int>(GamePlay_Time));
    // An integer percentage, so the multiplication comes first: 45 of 120 gives 4500 / 120 = 37,
    // while dividing first would give 0. Player_HP_Max must not be zero.
    Reports().UAT_KeepHp_StageClearCount(player.Player_HP_Now * 100 / player.Player_HP_Max);
    Reports().UAT_ShotLimit_StageClearCount(player.Weapon_Shot_Count);
    Reports().UAT_ReloadLimit_StageClearCount(player.Weapon_Reload_Count);
    if (ProtectsNpcs()) Reports().UAT_SaveNPCCount(LivingNpcCount());
    Reports().UAT_StageType_ClearCount(SCENARIO_TYPE);
    Stages().ClearStage(StageIndex());
}

void GAMEPLAY_Script::Zombie_ALL_Die_Wait_Operation_Check() {
    for (const auto& zombie : Zombies()) zombie->Zombie_Die_Wait_Check();
}

void GAMEPLAY_Script::GameOver_Init() {
    // Moved on first, so the state machine does not enter this method again on the next frame.
    GamePlay_State = GAMEPLAY_STATE::GAME_OVER;
    Zombie_ALL_Die_Wait_Operation_Check();
    StopActors();
    PutAwayWeaponsAndHud();
    if (BattleMode() != eModeType::MT_Experience) Reports().UAT_StageLoseCount(StageIndex());
    Run(GameOver_Ani_Operation());
}

engine::Routine GAMEPLAY_Script::GameOver_Ani_Operation() {
    const bool died = GameOver_Type == GAMEOVER_TYPE::PLAYER_DIE;
    engine::Time::SetScale(LossTimeScale);
    if (died) Player_Script->Ani_Die_Play();
    Player_Script->Camera_Grey_Effect_Init();
    // The panel hands back its second step, which is held until the fall and, after a death, the
    // time lying down have passed.
    const Delegate_Void showSecondStep = GameOver_UI_Panel();
    co_await engine::Seconds(FallSeconds);

    // Restored before the second wait, so the slow motion covers the fall alone.
    engine::Time::SetScale(1);
    if (died) {
        SoundManager::i().Sound_Play_UI_SE("Effect_KnockedDown");
        co_await engine::Seconds(LieSeconds);
    }
    showSecondStep();
    SoundManager::i().Sound_Play_UI_BGM("BGM_Lose");
}

void GAMEPLAY_Script::Zombie_ALL_HP_UI_View_OFF() {
    for (const auto& zombie : Zombies()) zombie->HP_UI_View_OFF();
}
