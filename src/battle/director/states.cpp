/*
 * Drives a battle as a state machine, from building it through tutorial, speech, boss entrance,
 * play and clear or loss to the way back to the lobby. SCENARIO_GamePlay_Operation runs the step
 * that belongs to GamePlay_State. An INIT state typically starts something and hands on to a
 * waiting state, which a timer, a panel's callback or a scene change then ends. Setup order
 * matters: the stage data must be loaded before BuildBattle, and BuildBattle must fill the spawn
 * rows before the opening states read them.
 */
#include "battle/battle_hud.h"
#include "battle/battle_screens.h"
#include "battle/cinematics/boss_opening.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "data/enums/quests.h"
#include "enemies/zombie/zombie_data.h"
#include "engine/scene/scenes.h"
#include "foundation/build_switches.h"
#include "foundation/sound_manager.h"
#include "game/reports.h"
#include "game/tutorials.h"
#include "net/battle_mode.h"
#include "net/timers.h"
#include "services/sdk_manager.h"

namespace {

using enum GAMEPLAY_STATE;

constexpr float TutorialLeadSeconds = 1;  ///< The first zombies walk on for this long before they are held.
constexpr float ReadySeconds = 0.5f;
constexpr float ClearSeconds = 0.5f;
constexpr float LeaveSeconds = 0.2f;
constexpr int FirstStage = 1;
// Tutorial and stage numbers share one range, since Now_Stage_Index is itself used as a tutorial
// index.
constexpr int TutorialBeforeDefense = 5;
constexpr int TutorialAfterDefense = 6;
constexpr int LastStageWithoutAds = 9;

}  // namespace

void GAMEPLAY_Script::SCENARIO_GamePlay_Operation() {
    switch (GamePlay_State) {
        case IDLE: return BuildBattle();
        case GAME_TUTORIAL_INIT: return BeginTutorial();
        case GAME_TUTORIAL: return Zombie_ALL_Operation_Check(false);
        case GAME_BEFORE_SPEECH_INIT:
            // Changed before the panel opens, so that a callback arriving at once is not
            // overwritten. The other panel states follow the same order.
            GamePlay_State = GAME_BEFORE_SPEECH;
            return Player_Speech_UI_Panel(Start_Event_Scene_Index, AfterOpeningSpeech());
        case GAME_BOSS_CINEMA_INIT: return Boss_Opening_Start();
        case GAME_READY_INIT: return GetReady();
        case GAME_READY:
            if (Elapsed(Ready_Ani_Time, ReadySeconds)) BeginPlay();
            return;
        case GAME_PLAY:
            GamePlay_Time_Operation();
            // Counts down rows that are already scheduled; finding newly due rows is left to
            // Zombie_Make_Condition_Check.
            Zombie_Char_Make_Time_Operation();
            return Defense_Zombie_Make_Operation();
        case GAME_PLAY_LAST_SHOT: return Last_Shot_Operation();
        case GAME_CLEAR_INIT: return BeginClear();
        case GAME_CLEAR:
            if (Elapsed(Clear_Ani_Time, ClearSeconds)) GamePlay_State = AfterClear();
            return;
        case GAME_AFTER_SPEECH_INIT:
            GamePlay_State = GAME_AFTER_SPEECH;
            return Player_Speech_UI_Panel(Clear_Event_Scene_Index, GAME_RESULT_INIT);
        case GAME_AFTER_TUTORIAL_INIT:
            GamePlay_State = GAME_AFTER_TUTORIAL;
            return Tutorial_UI_Panel(TutorialAfterDefense);
        case GAME_RESULT_INIT: return ShowResult();
        case GAME_OVER_INIT: return GameOver_Init();
        case GAME_OVER:
            if (Player_Script->Player_HP_Now <= 0) Player_Script->Weapon_OJ_OFF();
            // Repeated on each frame of the loss, so an HP bar shown in the meantime is hidden
            // again.
            return Zombie_ALL_HP_UI_View_OFF();
        case GAME_PAUSE_INIT: return Pause();
        case RETRY_INIT:
            GamePlay_State = RETRY;
            // Detaches the quest listeners that capture this before the current scene is loaded
            // anew.
            Quest_Init(false);
            return Link_Script::Scene_Move(engine::Scenes::Get().Current());
        case MAINMENU_MOVE_INIT: return BeginMoveToLobby();
        case MAINMENU_MOVE: return MoveToLobby();
        default: return;  // A panel or the scene change moves these on.
    }
}

void GAMEPLAY_Script::BuildBattle() {
    // Whatever goes wrong below, it is not tried again on the next frame.
    GoToLobby(StageSelection());
    // Without a weapon script the setup ends here and the move to the lobby requested above
    // stands; a complete setup replaces that state in its last line.
    if (!MakePlayer(AREA_TYPE::AREA_A)->Use_Weapon_Script()) return ShowHud(false);
    Quest_Init(true);
    First_PVE_Zombie_Init();
    First_Npc_Init();
    First_Turret_Init();
    First_GamePlay_Init();
    GamePlay_State = OpeningState();
}

GAMEPLAY_STATE GAMEPLAY_Script::OpeningState() const {
    // A due tutorial takes the place of both the opening speech and the boss's entrance, because
    // its delegate goes straight to GAME_READY_INIT.
    if (IsDefenseBattle() ? Tutorial_Defence_Check(TutorialBeforeDefense) : Tutorial_Check()) return GAME_TUTORIAL_INIT;
    return Start_Event_Scene_Index > 0 ? GAME_BEFORE_SPEECH_INIT : AfterOpeningSpeech();
}

GAMEPLAY_STATE GAMEPLAY_Script::AfterOpeningSpeech() const {
    // Used both when there is no opening speech and as the state that follows one.
    return SCENARIO_TYPE == eScenarioStageType::SST_Boss ? GAME_BOSS_CINEMA_INIT : GAME_READY_INIT;
}

// ---- Tutorials, speech and the boss's entrance

bool GAMEPLAY_Script::Tutorial_Check() const {
    const bool teaches = Now_Stage_Index == FirstStage || Now_Stage_Index == GameConst::ACTIVESKILL_UNLOCK_STAGE_INDEX;
    return teaches && Tutorial_Defence_Check(Now_Stage_Index);
}

bool GAMEPLAY_Script::Tutorial_Defence_Check(int index) const {
    return !Switches().bSkipTuto && !Tutorials().GetInGameTutoState(index);
}

void GAMEPLAY_Script::BeginTutorial() {
    // Must be read before Elapsed advances the timer; it lets the spawning, music and panel below
    // run once although this state can last many frames.
    const bool firstFrame = Tutorial_Stage_4_Time == 0;
    // A lead of 0 takes defense to GAME_TUTORIAL on the first frame, while a scenario stays here
    // for a second. The change comes before the panel is opened, so the panel's own change of
    // state is not lost.
    if (Elapsed(Tutorial_Stage_4_Time, IsDefenseBattle() ? 0 : TutorialLeadSeconds)) GamePlay_State = GAME_TUTORIAL;
    if (!firstFrame) return;
    // Spawns the rows that are due from the start, such as those with a kill count of 0.
    Zombie_Make_Condition_Check();
    SoundManager::i().Sound_Play_UI_BGM("BGM_InGame");
    Tutorial_UI_Panel(IsDefenseBattle() ? TutorialBeforeDefense : Now_Stage_Index);
}

void GAMEPLAY_Script::Tutorial_UI_Panel(int index) {
    BattleScreens::Get().Tutorial_Scenario(this, index, Bound([this, index] { Tutorial_UI_Panel_Delegate(index); }));
}

void GAMEPLAY_Script::Tutorial_UI_Panel_Delegate(int index) {
    // The tutorial after a defense battle leads to the result; the ones before play lead to the
    // ready state.
    GamePlay_State = index == TutorialAfterDefense ? GAME_RESULT_INIT : GAME_READY_INIT;
    if (IsDefenseBattle()) return;
    // Lets go of the zombies that GAME_TUTORIAL holds by passing false on each frame.
    Zombie_ALL_Operation_Check(true);
    if (index != FirstStage) return;
    GamePlay_UI_Script->Tutorial_UI_OJ->SetActive(true);
    Tutorial_Stage_1_UI_Check = Tutorial_Stage_1_Result_UI_Check = true;
}

void GAMEPLAY_Script::Player_Speech_UI_Panel(int eventScene, GAMEPLAY_STATE next) {
    BattleScreens::Get().Player_Speech(eventScene, Bound([this, next] { GamePlay_State = next; }));
}

/// The opening has its own figure of the boss; the real one is spawned when it ends.
void GAMEPLAY_Script::Boss_Opening_Start() {
    GamePlay_State = GAME_BOSS_CINEMA;
    ShowHud(false);
    // The boss must be the first spawn row. Its index also completes the prefab name: 2 gives
    // BOSS_OPENING_02.
    const int boss = Zombie_Respawn_Data_Area_A.at(0)->ZombieIDX;
    const auto opening = Link_Script::Resources_Load(engine::Format("2_GamePlay_Prefab/BOSS_OPENING_0{0}", boss))
                             ->Instantiate(Boss_Opening_Pos_OJ->Position(), Boss_Opening_Pos_OJ->Rotation());
    opening->Get<BOSS_OPENING_Script>()->Init(boss, Bound([this] { Boss_Opening_Delegate(); }));
    SoundManager::i().Sound_Play_UI_BGM("BGM_BOSS_Appear");
}

void GAMEPLAY_Script::Boss_Opening_Delegate() {
    // Brings back the HUD that Boss_Opening_Start had hidden.
    ShowHud(true);
    GamePlay_State = GAME_READY_INIT;
}

// ---- Play

void GAMEPLAY_Script::GetReady() {
    GamePlay_State = GAME_READY;
    // Play starts at normal speed, whatever scale the earlier states left behind.
    engine::Time::SetScale(1);
    Player_Operation_Check(true);
    Turret_Operation_Check(true);
    ShowReticle(true);
    // After a tutorial this is the second check. Rows scheduled by the first carry Make_Check and
    // are not spawned twice.
    Zombie_Make_Condition_Check();
    SoundManager::i().Sound_Play_UI_BGM(SCENARIO_TYPE == eScenarioStageType::SST_Boss ? "BGM_BOSS_1" : "BGM_InGame");
}

void GAMEPLAY_Script::BeginPlay() {
    GamePlay_State = GAME_PLAY;
    GamePlay_UI_Script->Clear_Info_UI_Init();
    EnableMissions();
    Reports().UAT_PlayCount();
}

void GAMEPLAY_Script::BeginClear() {
    GamePlay_State = GAME_CLEAR;
    Clear_Ani_Time = 0;
    StopActors();
    ShowReticle(false);
    // The state is already GAME_CLEAR, so the clear is reported once even though that state lasts
    // for several frames.
    ReportClear();
}

GAMEPLAY_STATE GAMEPLAY_Script::AfterClear() const {
    // Comes before the speech test, and its tutorial leads directly to the result, so the clear
    // speech is left out that time.
    if (IsDefenseBattle() && Tutorial_Defence_Check(TutorialAfterDefense)) return GAME_AFTER_TUTORIAL_INIT;
    return Clear_Event_Scene_Index > 0 ? GAME_AFTER_SPEECH_INIT : GAME_RESULT_INIT;
}

// ---- Leaving

void GAMEPLAY_Script::BeginMoveToLobby() {
    GamePlay_State = MAINMENU_MOVE;
    LeaveBattle(Move_MainMenu_UI_NaviPositionType);
    // Looks at the furthest stage cleared, not the one just played: a record of 9 goes straight
    // on, a record of 10 shows an advertisement first.
    if (Reports().GetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage) > LastStageWithoutAds) {
        SDKManager::instance().ShowInterstitialAds(Bound([this] { Scene_Move_Check = true; }));
    } else {
        Scene_Move_Check = true;
    }
}

/// The advertisement may report its closing twice; the lobby is loaded once.
void GAMEPLAY_Script::MoveToLobby() {
    // Waits for the flag, then for the short delay. After the load the time stays at or above
    // LeaveSeconds, so later frames are turned away.
    if (!Scene_Move_Check || Scene_Move_Time >= LeaveSeconds) return;
    Scene_Move_Time += engine::Time::Delta();
    if (Scene_Move_Time >= LeaveSeconds) Link_Script::Scene_Move("MainMenu_Scene");
}
