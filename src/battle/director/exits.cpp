/*
 * Turns button presses and panel answers into orders for the player or into a new GamePlay_State.
 * Each panel is opened with a handler bound by ExitTo; when it answers, the handler first checks
 * that the battle is still in the state the panel belongs to, then asks for a return to play, a
 * retry or the lobby. Leaving is only requested here: the destination is stored and the state set,
 * and the move itself follows from that state. The trial, defense and scenario modes differ in
 * their panels and in the lobby screen they go back to.
 */
#include "battle/battle_screens.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "data/enums/modes.h"
#include "data/enums/navigation.h"
#include "data/enums/quests.h"
#include "foundation/sound_manager.h"
#include "game/play_state.h"
#include "game/save/saving.h"
#include "net/battle_mode.h"

namespace {

using enum GAMEPLAY_STATE;
using enum eNaviPositionType;

}  // namespace

// ---- The HUD's buttons

void GAMEPLAY_Script::Shot_Button_Event(bool down) {
    // Does not ask TakesOrders, so letting go of the button clears the shot even when the player
    // is switched off. The block stops presses only.
    if (Player_Script) Player_Script->Shot_Button_Check = down && !Player_Script->Shot_Button_Block_Check;
}

void GAMEPLAY_Script::Grenade_Button_Event() {
    if (TakesOrders()) Player_Script->Grenade_Start();
}

void GAMEPLAY_Script::Recovery_Button_Event() {
    if (TakesOrders()) Player_Script->Recovery_Start();
}

void GAMEPLAY_Script::ActiveSkill_Button_Event() {
    if (TakesOrders()) Player_Script->ActiveSkill_Start();
}

void GAMEPLAY_Script::Change_Button_Event(eWeaponGroupType group) {
    if (TakesOrders()) Player_Script->Weapon_Change_Start(group);
}

void GAMEPLAY_Script::Reload_Button_Event() {
    if (TakesOrders()) Player_Script->Reload_Start();
}

void GAMEPLAY_Script::PVP_Weapon_Upgrade_Button_Event() {
    if (TakesOrders()) Player_Script->PVP_Weapon_Upgrade_Start();
}

/// A player who is switched off, as after the battle, spends nothing.
bool GAMEPLAY_Script::TakesOrders() const {
    // Also covers the time before the battle is set up, when Player_Script is empty, so the button
    // handlers can use it without a test of their own.
    return Player_Script && Player_Script->Operation_Check;
}

// ---- Pause

void GAMEPLAY_Script::Option_Button_Event() {
    // Only asks for the pause. A second press finds GAME_PAUSE_INIT and does nothing, so one pause
    // cannot open two panels.
    if (GamePlay_State == GAME_PLAY) GamePlay_State = GAME_PAUSE_INIT;
}

void GAMEPLAY_Script::SetPaused(bool paused) {
    // Serves both ways, so whatever is stopped here is also started again. Player_Script must be
    // set. StopActors would not do, since it leaves the poses moving.
    Player_Operation_Check(!paused);
    Turret_Operation_Check(!paused);
    Player_Script->PlayCam_Walk_Init(!paused);
    Player_Script->Weapon_Reload_Time_Stop(!paused);
    FreezeCrowd(paused);
    ShowReticle(!paused);
    GamePlay_State = paused ? GAME_PAUSE : GAME_PLAY;
}

void GAMEPLAY_Script::Pause() {
    SetPaused(true);
    Player_Script->Touch_Init();
    // The finger may still be on the button when the panel opens. Without this the weapon could go
    // on firing after the return to play.
    Player_Script->Shot_Button_Check = false;

    BattleScreens& screens = BattleScreens::Get();
    // The trial mode is asked for before defense, here and in the other choices of panel and
    // destination; keep that order.
    if (BattleMode() == eModeType::MT_Experience) {
        screens.Experience_GiveUp(this, ExitTo(&GAMEPLAY_Script::Experience_GiveUp_Delegate));
    } else if (IsDefenseBattle()) {
        screens.Defence_Option(this, ExitTo(&GAMEPLAY_Script::Option_Delegate));
    } else {
        screens.Option(this, ExitTo(&GAMEPLAY_Script::Option_Delegate));
    }
}

void GAMEPLAY_Script::Option_Delegate(GAMEPLAY_OPTION_EXIT exit) {
    // The first answer moves the state out of GAME_PAUSE, so a second one from the same panel is
    // ignored.
    if (GamePlay_State != GAME_PAUSE) return;
    // Leaves without lifting the pause, so the actors stay frozen until the scene is left.
    if (exit == GAMEPLAY_OPTION_EXIT::MAINMENU_MOVE) return GoToLobby(StageSelection());
    SetPaused(false);
    Player_Script->Char_Rotation_Speed_Init();
}

void GAMEPLAY_Script::Experience_GiveUp_Delegate(EXPERIENCE_GIVEUP_EXIT exit) {
    // Translated into the option panel's exits so that both panels share one check and one way
    // out. Every answer but NO leaves the battle.
    const bool stays = exit == EXPERIENCE_GIVEUP_EXIT::NO;
    Option_Delegate(stays ? GAMEPLAY_OPTION_EXIT::GAMEPLAY_RETURN : GAMEPLAY_OPTION_EXIT::MAINMENU_MOVE);
}

// ---- Results

void GAMEPLAY_Script::GoToLobby(eNaviPositionType destination) {
    Move_MainMenu_UI_NaviPositionType = destination;
    GamePlay_State = MAINMENU_MOVE_INIT;
}

/// The lobby screen from which this kind of battle is begun.
eNaviPositionType GAMEPLAY_Script::StageSelection() const {
    if (BattleMode() == eModeType::MT_Experience) return NPT_Lobby;
    return IsDefenseBattle() ? NPT_Defense : NPT_Scenario;
}

void GAMEPLAY_Script::ShowResult() {
    // Set before the panel opens, because its handlers take no answer in GAME_PLAY or the other
    // states of the battle.
    GamePlay_State = GAME_RESULT;
    ShowReticle(false);
    SoundManager::i().Sound_Play_UI_SE("Stage_Clear");
    const Delegate_Object exit = ExitTo(&GAMEPLAY_Script::GameClear_UI_Panel_Delegate);
    if (BattleMode() == eModeType::MT_Experience) {
        // The returned second step is invoked at once after a clear. After a loss
        // GameOver_UI_Panel hands it to its caller, who decides when to show it.
        Experience_Result_UI_Panel().Invoke();
    } else if (IsDefenseBattle()) {
        BattleScreens::Get().Defence_GameClear(this, exit);
    } else {
        BattleScreens::Get().GameClear_Scenario(this, exit);
    }
}

/// These two give the way to the panel's second step.
Delegate_Void GAMEPLAY_Script::Experience_Result_UI_Panel() {
    return BattleScreens::Get().Experience_Result(ExitTo(&GAMEPLAY_Script::Experience_Result_UI_Panel_Delegate));
}

Delegate_Void GAMEPLAY_Script::GameOver_UI_Panel() {
    if (BattleMode() == eModeType::MT_Experience) return Experience_Result_UI_Panel();
    // The defense panel's exits are the first four of the other's.
    const Delegate_Object exit = ExitTo(&GAMEPLAY_Script::GameOver_UI_Panel_Delegate);
    if (IsDefenseBattle()) return BattleScreens::Get().Defence_GameOver(exit);
    return BattleScreens::Get().GameOver(GameOver_Type, exit);
}

void GAMEPLAY_Script::GameClear_UI_Panel_Delegate(GAMECLEAR_EXIT exit) {
    if (GamePlay_State != GAME_RESULT) return;
    // Returns before the stage index is moved on, so a retry plays the same stage.
    if (exit == GAMECLEAR_EXIT::RETRY) {
        GamePlay_State = RETRY_INIT;
        return;
    }

    cPlayState& play = PlayState();
    const cGameData& game = Saving().GameData;
    // Only a first clear moves the selection on; replaying an old stage leaves it alone. The
    // record must already include this clear: with 7 as the highest cleared stage, the selection
    // becomes 8.
    if (!First_Scenario_Clear_Check && IsDefenseBattle()) {
        play.curDefenseIdx = game.GetRecordData(eRecordDataType::RDT_Defense_MaxClearStage) + 1;
    } else if (!First_Scenario_Clear_Check) {
        play.curScenarioIdx = game.GetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage) + 1;
    }
    constexpr std::array questScreens = {NPT_Quest_Main,      NPT_Quest_Daily, NPT_Quest_Achievement,
                                         NPT_BattlePassPopup, NPT_EventPopup,  NPT_PackagePopup};
    // The exits from QUEST_1 on must run in the order of questScreens: QUEST_1 gives 0 and
    // NPT_Quest_Main, the exit two further on gives 2 and NPT_Quest_Achievement. For MAINMENU_MOVE
    // the number is not used, and `at` throws on one outside the table.
    const int quest = engine::ToInt(exit) - engine::ToInt(GAMECLEAR_EXIT::QUEST_1);
    GoToLobby(exit == GAMECLEAR_EXIT::MAINMENU_MOVE ? StageSelection() : questScreens.at(quest));
}

void GAMEPLAY_Script::Experience_Result_UI_Panel_Delegate(EXPERIENCE_RESULT_EXIT exit) {
    // The trial mode shows this one panel after a win and after a loss, hence two valid states.
    if (GamePlay_State != GAME_OVER && GamePlay_State != GAME_RESULT) return;
    LeaveResult(exit == EXPERIENCE_RESULT_EXIT::RETRY ? GAMEOVER_EXIT::RETRY : GAMEOVER_EXIT::CONFIRM);
}

void GAMEPLAY_Script::GameOver_UI_Panel_Delegate(GAMEOVER_EXIT exit) {
    if (GamePlay_State == GAME_OVER) LeaveResult(exit);
}

/// The loss sequence may still be running, in slow motion.
void GAMEPLAY_Script::LeaveResult(GAMEOVER_EXIT exit) {
    // Stopped before the scale is reset, so that the loss sequence cannot slow time again or act
    // on the state chosen below.
    StopRoutines();
    engine::Time::SetScale(1);
    switch (exit) {
        case GAMEOVER_EXIT::RETRY: GamePlay_State = RETRY_INIT; return;
        case GAMEOVER_EXIT::CONFIRM: return GoToLobby(StageSelection());
        case GAMEOVER_EXIT::CHARACTER: return GoToLobby(NPT_CharacterDetail);
        case GAMEOVER_EXIT::WEAPON: return GoToLobby(NPT_WeaponList);
        case GAMEOVER_EXIT::GACHA: return GoToLobby(NPT_DrawMenu_Weapon);
    }
}
