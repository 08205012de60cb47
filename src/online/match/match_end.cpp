#include "battle/bot/bot.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "data/game_const.h"
#include "data/reward_data.h"
#include "foundation/sound_manager.h"
#include "game/online_results.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "net/battle_mode.h"
#include "net/match_link.h"
#include "net/net_view.h"
#include "online/match_panels.h"

namespace {

using enum PVP_GAMEPLAY_STATE;

const std::string WinnerKey = "Game_Win_ID";
constexpr float EndTimeScale = 0.3f;
constexpr float FallSeconds = 1;
constexpr float LieSeconds = 0.5f;

bool IsDead(const engine::Handle<PLAYER_Script>& player) {
    return player && player->Player_HP_Now <= 0;
}

const std::string& OwnUserId() {
    return Saving().GameData.UserId;
}

}  // namespace

// ---- Deciding

/// When both die in one frame of a bot match, the person wins.
void GAMEPLAY_Script::PVP_Game_Result_Operation() {
    if (PVP_AI_Check && IsDead(PVP_Enemy_Script)) {
        PVP_Game_Win_Init(CONTROLLER::CONTROL_MY);
    } else if (IsDead(Player_Script)) {
        PVP_Game_Win_Init(CONTROLLER::CONTROL_OTHER);
    }
}

void GAMEPLAY_Script::GiveUp_Button_Event() {
    if (PVP_GamePlay_State != PVP_GAME_PLAY || PVP_Giveup_Script) return;
    ShowReticle(false);
    PVP_Giveup_Script = Link_Script::i().OpenPanel<PVP_GIVEUP_UI_Script>("PVP_GIVEUP");
    PVP_Giveup_Script->UI_Init(ExitTo(&GAMEPLAY_Script::PVP_GiveUp_Delegate));
}

void GAMEPLAY_Script::PVP_GiveUp_Delegate(PVP_GIVEUP_EXIT exit) {
    PVP_Giveup_Script = nullptr;
    if (exit == PVP_GIVEUP_EXIT::NO) return ShowReticle(true);
    PVP_Result_NO_AD_Check = true;
    PVP_Game_Win_Init(CONTROLLER::CONTROL_OTHER);
}

/// Against a person this is only a claim: the first that the room receives stands.
void GAMEPLAY_Script::PVP_Game_Win_Init(CONTROLLER winner) {
    if (IsEnding()) return;
    OwnVerdict = winner == CONTROLLER::CONTROL_MY;
    if (!*OwnVerdict) PutAwayWeaponsAndHud();
    if (!PVP_AI_Check) {
        CurrentRoom::SetOnce(WinnerKey, *OwnVerdict ? OwnUserId() : MATCHLINK_Script::i().Enemy_User_ID());
        Net_View->Call("PVP_Game_End_Init");
    }
    PVP_Game_End_Init();
}

void GAMEPLAY_Script::PVP_Game_End_Init() {
    if (IsEnding()) return;
    PVP_GamePlay_State = PVP_GAME_END_WAIT_INIT;
    PVP_Result_Use_Data();  // A director that rejoins an ended match may come here before it has taken the profile.
    PVP_End_Check = true;
    if (!PVP_AI_Check) CurrentRoom::SetProperties({{"PVP_End_Check", true}});
    StopActors();
    PVP_AI_Script::i().Operation_Check_Init(false);
    CloseMatchPanels();
    LiftCover();
    Run(EndSequence());
}

void GAMEPLAY_Script::LoseByDisconnection(PVP_END_REASON reason) {
    if (IsEnding()) return;
    PVP_End_Reason = reason;
    PVP_End_Check = PVP_Result_NO_AD_Check = true;
    PVP_GAME_WIN_Check = false;
    PVP_GamePlay_State = PVP_GAME_END_WAIT;
}

bool GAMEPLAY_Script::IsEnding() const {
    return (PVP_GamePlay_State >= PVP_GAME_END_WAIT_INIT && PVP_GamePlay_State <= PVP_GAME_RESULT) ||
           PVP_GamePlay_State >= PVP_MAINMENU_MOVE_INIT;
}

/// Whether this device has won; nothing while the room may still say. Without the room's word, this device's own claim
/// holds, and without one of those it has lost.
std::optional<bool> GAMEPLAY_Script::Verdict(bool timeIsUp) const {
    if (PVP_AI_Check) return OwnVerdict;
    if (const auto winner = CurrentRoom::Get<std::string>(WinnerKey)) return *winner == OwnUserId();
    if (timeIsUp || !CurrentRoom::IsConnected()) return OwnVerdict.value_or(false);
    return std::nullopt;
}

// ---- The end sequence. Either player may be absent, if the match ended before it began.

void GAMEPLAY_Script::PutAwayWeaponsAndHud() {
    const auto own = Player_Area_Type == AREA_TYPE::AREA_A ? Player_A_Script : Player_B_Script;
    if (own) own->Weapon_OJ_OFF();
    ShowReticle(false);
    ShowHud(false);
}

engine::Routine GAMEPLAY_Script::EndSequence() {
    engine::Time::SetScale(EndTimeScale);
    const double deadline = engine::Time::RealNow() + GameConst::MAX_PAUSE_WAIT_TIME_SEC;
    std::optional<bool> won;
    while (!(won = Verdict(engine::Time::RealNow() >= deadline))) co_await engine::NextFrame();
    PVP_GAME_WIN_Check = *won;
    OnlineResults().SetPVPMatchData();
    // The room may have taken the other's word before this device's claim.
    if (PVP_End_Reason == PVP_END_REASON::OPPONENT_AWAY && !PVP_GAME_WIN_Check) PVP_End_Reason = PVP_END_REASON::PLAYED;

    // A match that ended while one side was away has nothing left to show in the arena: its result comes at once.
    if (PVP_End_Reason != PVP_END_REASON::PLAYED) {
        PutAwayWeaponsAndHud();
    } else if (PVP_GAME_WIN_Check) {
        co_await ShowVictory();
    } else {
        co_await ShowDefeat();
    }
    engine::Time::SetScale(1);
    PVP_GamePlay_State = PVP_GAME_END_WAIT;
}

engine::Routine GAMEPLAY_Script::ShowVictory() {
    ObjectHandle notice;
    if (!IsDead(Player_Script) && !IsDead(PVP_Enemy_Script)) {
        ShowReticle(false);
        notice = Link_Script::i().OpenPanel("PVP_GIVEUP_ENEMY");
    }
    if (PVP_Enemy_Script) {
        PVP_Enemy_Script->Player_HP_Now = 0;
        PVP_Enemy_Script->Ani_3D_Char_Die_Play();
    }
    co_await engine::Seconds(FallSeconds);
    engine::Destroy(notice);
}

engine::Routine GAMEPLAY_Script::ShowDefeat() {
    PutAwayWeaponsAndHud();
    if (Player_Script) {
        Player_Script->Ani_Die_Play();
        Player_Script->Camera_Grey_Effect_Init();
    }
    co_await engine::Seconds(FallSeconds);
    SoundManager::i().Sound_Play_UI_SE("Effect_KnockedDown");
    co_await engine::Seconds(LieSeconds);
}

// ---- The result

void GAMEPLAY_Script::ShowMatchResult() {
    PVP_GamePlay_State = PVP_GAME_RESULT;
    PutAwayWeaponsAndHud();
    StopActors();
    const PVP_RESULT_UI_DATA result = PVP_Win_Lose_Init();
    if (Player_Script) {
        Reports().UAT_ShotLimit_StageClearCount(Player_Script->Weapon_Shot_Count);
        Reports().UAT_ReloadLimit_StageClearCount(Player_Script->Weapon_Reload_Count);
    }
    Link_Script::i().OpenPanel<PVP_RESULT_UI_Script>("PVP_RESULT").UI_Init(result, Bound([this] {
                                                                               if (PVP_GamePlay_State ==
                                                                                   PVP_GAME_RESULT)
                                                                                   PVP_GamePlay_State =
                                                                                       PVP_MAINMENU_MOVE_INIT;
                                                                           }));
    SoundManager::i().Sound_Play_UI_SE(PVP_GAME_WIN_Check ? "PVP_Win" : "PVP_Defeat");
}

/// Books the result with the hub.
PVP_RESULT_UI_DATA GAMEPLAY_Script::PVP_Win_Lose_Init() {
    const eBattleModeTierType tierBefore = Saving().GameData.PVPTierType;
    // A match can end before the opponent's profile has come, and the panel needs a whole one: the room's, or else one
    // made sound from nothing.
    if (Enemy_Init_Data.Char_Power <= 0) PVP_Result_Use_Data();
    const ENEMY_INIT_DATA& enemy = Enemy_Init_Data;
    PVP_RESULT_UI_DATA result;
    const auto takeChanges = [&](int own, int other) {
        result.Player_Trophy = own;
        result.Enemy_Trophy = other;
    };
    if (PVP_GAME_WIN_Check) {
        OnlineResults().PVPWin(enemy.Char_Country, enemy.Char_NickName, enemy.Char_Trophy,
                               [&](const RewardList& rewards, int own, int other) {
                                   result.PVP_Reward_Data = rewards;
                                   takeChanges(own, other);
                               });
    } else {
        OnlineResults().PVPLose(enemy.Char_Country, enemy.Char_NickName, enemy.Char_Trophy, takeChanges);
    }

    result.PVP_GAME_WIN_Check = PVP_GAME_WIN_Check;
    result.End_Reason = PVP_End_Reason;
    result.Player = OwnOnlineProfile();
    result.Enemy = enemy;
    result.Tier_Up_Check = tierBefore < Saving().GameData.PVPTierType;
    result.Tier_Now_Value = engine::ToInt(Saving().GameData.PVPTierType);
    result.GamePlay_Script = this;
    return result;
}
