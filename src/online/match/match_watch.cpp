/*
 * Watches the connection of a match against a person and holds the match while either side is
 * away. PVP_Enemy_DisConnect_Check_Operation picks the case on each call. HoldMatch remembers the
 * interrupted state, and OnOpponentBack restores it. An opponent who stays away too long or too
 * often loses through WinByAbsence, which uses the normal end of the match.
 */
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "battle/weapons/weapon.h"
#include "data/game_const.h"
#include "engine/scene/time.h"
#include "game/cheat_script.h"
#include "net/match_link.h"
#include "net/net_view.h"
#include "online/match_panels.h"

using enum PVP_GAMEPLAY_STATE;

void GAMEPLAY_Script::PVP_Enemy_DisConnect_Check_Operation() {
    // While one of these two panels is up, it is in charge.
    const bool dropped = PVP_GamePlay_State == PVP_GAME_RECONNECT || PVP_GamePlay_State == PVP_GAME_DISCONNECT_LOSE;
    if (PVP_AI_Check || PVP_End_Check || dropped) return;
    const bool waiting = PVP_GamePlay_State == PVP_GAME_WAITING;
    // This device's own connection is tested first, because without it the player count says
    // nothing about the opponent.
    if (!CurrentRoom::IsConnected()) {
        OnOwnDrop();
    } else if (CurrentRoom::PlayerCount() == 0) {
        return;  // Between rooms.
    } else if (waiting) {
        IsOpponentBack() ? OnOpponentBack() : WaitForOpponent();
    } else if (CurrentRoom::PlayerCount() == 1) {
        OnOpponentGone();
    }
}

/// Before the match has begun, being in the room is not enough: he must come into the match.
bool GAMEPLAY_Script::IsOpponentBack() const {
    if (CurrentRoom::PlayerCount() < 2) return false;
    const bool joining =
        PVP_GamePlay_State_Before == PVP_FIRST_JOIN_WAIT || PVP_GamePlay_State_Before == PVP_REJOIN_WAIT;
    return !joining || HasOpponentArrived();
}

// The old state is kept for the return. The cover is lifted because a hold can begin before the
// battle is set up, when it would still hide the panel.
void GAMEPLAY_Script::HoldMatch(PVP_GAMEPLAY_STATE state) {
    PVP_GamePlay_State_Before = std::exchange(PVP_GamePlay_State, state);
    StopActors();
    ShowReticle(false);
    LiftCover();
}

void GAMEPLAY_Script::OnOpponentGone() {
    MATCHLINK_Script& link = MATCHLINK_Script::i();
    ++link.DisConnect_Enemy_Count;
    link.DisConnect_Count_Save();
    // The absence just counted is included: with a limit of 3, the third one wins at once and
    // opens no countdown.
    if (link.DisConnect_Enemy_Count >= GameConst::PVP_STANDBY_STATE_NUMBER) return WinByAbsence();

    HoldMatch(PVP_GAME_WAITING);
    constexpr int DeveloperPatience = 100;
    PVP_Wait_Count = GameConst::MAX_PAUSE_WAIT_TIME_SEC + (CHEAT_Script::Cheat_Data_Use_Check() ? DeveloperPatience : 0);
    PVP_Waiting_UI_Script = Link_Script::i().OpenPanel<PVP_WAITING_UI_Script>("PVP_WAITING");
    PVP_Waiting_UI_Script->Count_Init(PVP_Wait_Count);
}

void GAMEPLAY_Script::WaitForOpponent() {
    PVP_Wait_Count -= engine::Time::Delta();
    if (PVP_Wait_Count <= 0) return WinByAbsence();
    PVP_Waiting_UI_Script->Count_Init(PVP_Wait_Count);
}

void GAMEPLAY_Script::WinByAbsence() {
    PVP_Wait_Count = 0;
    // Set before the win is claimed, since the end sequence reads it and skips the victory scene
    // for an absent opponent.
    PVP_End_Reason = PVP_END_REASON::OPPONENT_AWAY;
    PVP_Game_Win_Init(CONTROLLER::CONTROL_MY);
}

void GAMEPLAY_Script::OnOpponentBack() {
    PVP_GamePlay_State = PVP_GamePlay_State_Before;
    std::exchange(PVP_Waiting_UI_Script, nullptr)->Destroy_OJ();
    if (Player_Script) Player_Script->Enemy_Char_3D_Weapon_Change(Player_Script->Use_Weapon_Script()->WeaponGroupType);
    // Before play has begun nothing may move yet. The restored state goes on by itself and starts
    // the actors later through BeginMatchPlay.
    if (PVP_GamePlay_State != PVP_GAME_PLAY) return;
    Player_Operation_Check(true);
    Zombie_ALL_Operation_Check(true);
    ShowReticle(true);
}

void GAMEPLAY_Script::OnOwnDrop() {
    CloseMatchPanels();
    MATCHLINK_Script& link = MATCHLINK_Script::i();
    // Tested before this drop is counted: with a limit of 3, three drops lead to the reconnect
    // panel and the next one to the defeat panel.
    if (link.DisConnect_Player_Count >= GameConst::PVP_STANDBY_STATE_NUMBER) {
        HoldMatch(PVP_GAME_DISCONNECT_LOSE);
        return Link_Script::i().OpenPanel<PVP_DISCON_LOSE_UI_Script>("PVP_DISCON_LOSE").UI_Init(this);
    }
    ++link.DisConnect_Player_Count;
    link.DisConnect_Count_Save();
    HoldMatch(PVP_GAME_RECONNECT);
    Link_Script::i().OpenPanel<PVP_RECONNECT_UI_Script>("PVP_RECONNECT").UI_Init(this);
}
