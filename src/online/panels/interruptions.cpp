#include "online/panels/interruptions.h"

#include <algorithm>
#include <cmath>

#include "battle/director/director.h"
#include "battle/link.h"
#include "data/text_key.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "net/match_link.h"
#include "net/net_view.h"

using enum PVP_RECONNECT_STATE;

REGISTER_COMPONENT(PVP_GIVEUP_UI_Script, BattlePanel)
REGISTER_COMPONENT(PVP_WAITING_UI_Script, BattlePanel)
REGISTER_COMPONENT(PVP_DISCON_LOSE_UI_Script, BattlePanel)
REGISTER_COMPONENT(PVP_RECONNECT_UI_Script, BattlePanel)

namespace {

constexpr float SpinnerDegreesPerSecond = -180;
/// Real seconds between attempts of its own. Each attempt that finds no server takes about two more.
constexpr double RetrySeconds = 1;
TEXT_KEY(ServerUnreachableText, "UI", 2190);
TEXT_KEY(ServerRestartedText, "UI", 2191);
TEXT_KEY(FriendServerRestartedText, "UI", 2192);

}  // namespace

void PVP_GIVEUP_UI_Script::UI_Init(Delegate_Object exit) {
    UI_Exit_Del = std::move(exit);
    OJ_View();
}

void PVP_GIVEUP_UI_Script::Button_Up_Event(const std::string& name) {
    const bool givesUp = name == "Giveup_Button";
    if (!givesUp && name != "No_Button" && name != "Exit_Top_Button") return;
    UI_Exit_Del(givesUp ? PVP_GIVEUP_EXIT::GIVEUP : PVP_GIVEUP_EXIT::NO);
    Remove();
}

/// Whole seconds left, rounded up: each number from the first to 1 stands for a second, and at 0 the wait is over.
void PVP_WAITING_UI_Script::Count_Init(float seconds) {
    Count_Text->SetText(std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0f)))));
}

void PVP_DISCON_LOSE_UI_Script::UI_Init(engine::Handle<GAMEPLAY_Script> director, PVP_END_REASON reason) {
    GamePlay_Script = director;
    End_Reason = reason;
    if (reason == PVP_END_REASON::SERVER_LOST)
        Message_Localizer->SetLocalizeKey(director->Friend_Match_Check ? FriendServerRestartedText : ServerRestartedText);
}

void PVP_DISCON_LOSE_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "OK_Button") return;
    Remove();
    GamePlay_Script->LoseByDisconnection(End_Reason);
}

// ---- Reconnecting

void PVP_RECONNECT_UI_Script::UI_Init(engine::Handle<GAMEPLAY_Script> director) {
    GamePlay_Script = director;
    Connect_Operation();
    OJ_View();
}

/// Giving up is the way out when the server never comes back.
void PVP_RECONNECT_UI_Script::Button_Up_Event(const std::string& name) {
    if (PVP_Reconnect_State != RECONNECT_NOTE) return;
    if (name == "Connect_Button") PVP_Reconnect_State = RECONNECT_INIT;
    if (name == "Giveup_Button") {
        Gave_Up = true;
        PVP_Reconnect_State = RECONNECT_NO_ROOM;
    }
}

void PVP_RECONNECT_UI_Script::Connect_Operation() {
    switch (PVP_Reconnect_State) {
        case IDLE:
            Loading_UI_OJ->SetActive(false);
            PVP_Reconnect_State = RECONNECT_NOTE;
            break;
        case RECONNECT_NOTE:
            // Not while the window is without the focus, which is what made this device drop out.
            if (!engine::World::Current().IsPaused() && engine::Time::RealNow() >= Next_Try_Time) {
                PVP_Reconnect_State = RECONNECT_INIT;
            }
            break;
        case RECONNECT_INIT:
            Loading_UI_OJ->SetActive(true);
            PVP_Reconnect_State = RECONNECTING;
            MATCHLINK_Script::i().ReConnect(Bound([this](bool connected) { ReConnect_Delegate(connected); }));
            break;
        case RECONNECTING:
            Loading_Img_OJ->Rotate({0, 0, SpinnerDegreesPerSecond * engine::Time::Delta()});
            if (!CurrentRoom::IsConnected()) PVP_Reconnect_State = RECONNECT_FAIL;  // Lost again while joining.
            break;
        case RECONNECT_FAIL:
            // Not the note that the opponent waits: he may be as cut off as this device.
            Message_Localizer->SetLocalizeKey(ServerUnreachableText);
            Next_Try_Time = engine::Time::RealNow() + RetrySeconds;
            PVP_Reconnect_State = IDLE;
            break;
        case RECONNECT_ROOM_IN_OK:
            Remove();  // The room now has its arena loaded afresh, and the new director rejoins the match.
            break;
        case RECONNECT_NO_ROOM: Lose(); break;
    }
}

/// A restarted server has lost the match for both players alike. Each is told so, and each loses it, as the player who
/// gives up or finds the room closed does. A room that is gone from a server that still runs held a match that ended
/// while this device was away.
void PVP_RECONNECT_UI_Script::Lose() {
    Remove();
    if (Gave_Up) return GamePlay_Script->LoseByDisconnection();
    if (!MATCHLINK_Script::i().Is_Server_Restarted())
        return GamePlay_Script->LoseByDisconnection(PVP_END_REASON::OVER_WHILE_AWAY);
    Link_Script::i()
        .OpenPanel<PVP_DISCON_LOSE_UI_Script>("PVP_DISCON_LOSE")
        .UI_Init(GamePlay_Script, PVP_END_REASON::SERVER_LOST);
}

void PVP_RECONNECT_UI_Script::ReConnect_Delegate(bool connected) {
    if (connected) {
        MATCHLINK_Script::i().Join_Room(Bound([this](bool joined) { Join_Room_Delegate(joined); }));
    } else {
        PVP_Reconnect_State = RECONNECT_FAIL;
    }
}

void PVP_RECONNECT_UI_Script::Join_Room_Delegate(bool joined) {
    PVP_Reconnect_State = joined ? RECONNECT_ROOM_IN_OK : RECONNECT_NO_ROOM;
}
