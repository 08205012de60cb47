/*
 * Offers quick and friend matches, and runs the search for an opponent. The search starts a
 * countdown and, for players who may meet people, a connection beside it. Finding somebody in the
 * joined room, or having somebody enter it later, stops the countdown; otherwise the countdown
 * ends in a bot match or closes the popup. The device that waited in the room loads the arena, and
 * the one that came second only enters the battle state.
 */
#include "online/screens/matching.h"
#include "data/enums/quests.h"
#include "foundation/build_switches.h"
#include "game/covers.h"
#include "game/play_state.h"
#include "game/reports.h"
#include "game/tutorials.h"

#include "data/game_const.h"
#include "data/tables/pvp.h"
#include "engine/scene/time.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "foundation/sound.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "net/net_view.h"
#include "online/match_manager.h"

REGISTER_COMPONENT(PVPMatchingPopup, UIBase)
REGISTER_COMPONENT(MatchingSearchPopup, UIBase)

namespace {

constexpr int OnlineTutorial = 1000;
constexpr float TestBotSeconds = 0.5f;

// Until both conditions hold, SetUI does not connect, and the search can find only the bot.
bool MayMeetPeople() {
    return Tutorials().GetInGameTutoState(OnlineTutorial) &&
           Reports().GetRecordData(eRecordDataType::RDT_Battle_PlayCount) >= GameConst::PVP_FIRST_AI_MATCH_COUNT;
}

}  // namespace

void PVPMatchingPopup::Update() {
    // Read on each update, so a ticket gained while the popup is open switches the display at
    // once.
    const bool hasTicket = GameData().PVPTicket() > 0;
    Ticket_OJ->SetActive(hasTicket);
    Gold_OJ->SetActive(!hasTicket);
}

void PVPMatchingPopup::OnClickQuickMatch() {
    if (!GameTools::CheckNetworkReachability(true)) return;
    UIManager().OpenPopup(GameData().PVPTicket() > 0 ? eUIType::MatchingSearch : eUIType::PvpTicketShop);
}

void PVPMatchingPopup::OnClickFrinedMatch() {
    UIManager().OpenPopup(eUIType::FriendMatching);
}

// ---- The search

void MatchingSearchPopup::SetUI() {
    PlayState().isPlayWithAI = PlayState().isReconnectPVP = false;
    OnClickNextTip();
    // Started before the connection, so that the time spent connecting counts towards the wait.
    Run(WaitForOpponent());
    if (!MayMeetPeople()) return MatchManager::instance().SetData();
    Covers().SetBlock(true);
    MatchManager::instance().Connect(Bound([this](bool isConnected) { OnConnectCB(isConnected); }));
}

void MatchingSearchPopup::CloseUI() {
    // A countdown left running could still start a bot match after the popup has closed.
    StopRoutines();
    MatchManager::instance().LeaveRoom();
    Covers().SetBlock(false);
    UIBase::CloseUI();
}

void MatchingSearchPopup::OnClickNextTip() {
    TipText->SetLocalizeKey(engine::Random().Range(0, GameConst::MAX_TIP_STRINGKEY + 1));
}

engine::Routine MatchingSearchPopup::WaitForOpponent() {
    const cPvpLobby& lobby = PVPTable().PvpLobby.GetInRangeOrLast(GameData().PVPTrophy);
    const float botSeconds = Switches().isBotPVPTest ? TestBotSeconds : lobby.BotMatchingTimeSec;
    for (float spent = 0; spent < GameConst::MAX_MATCHING_WAITTIME_SEC; spent += engine::Time::Delta()) {
        RemainTimeText->SetLocalizeParam(static_cast<int>(GameConst::MAX_MATCHING_WAITTIME_SEC - spent));
        // With a bot time of 10 and a limit of 30 seconds, the text falls from 30 to about 20
        // before the bot steps in. If the bot time is not below the limit, the loop runs out first
        // and the popup closes.
        if (spent >= botSeconds) co_return StartBotMatch();
        co_await engine::NextFrame();
    }
    OnClickCloseBtn();
}

void MatchingSearchPopup::OnConnectCB(bool isConnected) {
    if (!isConnected) return OnClickCloseBtn();
    MatchManager::instance().JoinRoom(Bound([this](bool isJoined) { OnJoinedCB(isJoined); }),
                                      Bound([this] { OnEnteredCB(); }));
}

void MatchingSearchPopup::OnJoinedCB(bool isJoined) {
    // Somebody was already waiting, and his device loads the arena through OnEnteredCB. The block
    // stays on here.
    if (CurrentRoom::PlayerCount() > 1) {
        StopRoutines();
        return MatchManager::EnterBattleState();
    }
    Covers().SetBlock(false);
    // Picked while the room is still waiting, because OnEnteredCB dereferences the pointer. The
    // row must stay in place until then.
    if (isJoined) curPvpMapData = &MatchManager::PickMap(GameData().PVPTrophy);
}

void MatchingSearchPopup::OnEnteredCB() {
    StopRoutines();
    MatchManager::EnterBattleState();
    MatchManager::LoadArena(*curPvpMapData);
}

void MatchingSearchPopup::StartBotMatch() {
    // Disconnecting comes first, so that no opponent can enter once the bot has been chosen.
    MatchManager::instance().Disconnect();
    PlayState().isPlayWithAI = true;
    MatchManager::EnterBattleState();
    Sound::instance().StopBGM();
    Covers().ChangeSceneAsync(MatchManager::PickMap(GameData().PVPTrophy).Scene);
}
