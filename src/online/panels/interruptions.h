#pragma once

#include <optional>

#include "battle/panel.h"
#include "enemies/director_types.h"
#include "foundation/delegates.h"

class GAMEPLAY_Script;
class Localizer;
namespace ui {
class Text;
}

/// Asks whether to give up. It reports a PVP_GIVEUP_EXIT.
class PVP_GIVEUP_UI_Script : public BattlePanel {
public:
    void UI_Init(Delegate_Object exit);
    void Button_Up_Event(const std::string& name) override;
    /// Removes it without an answer.
    void Destroy_OJ_2() { Remove(); }

private:
    std::string BackKeyButton() const override { return "Exit_Top_Button"; }

    Delegate_Object UI_Exit_Del;
};

/// Counts down while the opponent is gone.
class PVP_WAITING_UI_Script : public BattlePanel {
public:
    void Count_Init(float seconds);
    void Destroy_OJ() { Remove(); }

private:
    engine::Handle<ui::Text> Count_Text;
    FIELDS(Count_Text)
};

/// Tells that the match is lost by one drop-out too many, or by another cause that the caller names.
class PVP_DISCON_LOSE_UI_Script : public BattlePanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director, PVP_END_REASON reason = PVP_END_REASON::PLAYED);
    void Button_Up_Event(const std::string& name) override;

private:
    engine::Handle<Localizer> Message_Localizer;
    FIELDS(Message_Localizer)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    PVP_END_REASON End_Reason = PVP_END_REASON::PLAYED;
};

ENUM(PVP_RECONNECT_STATE, IDLE, RECONNECT_NOTE, RECONNECT_INIT, RECONNECTING, RECONNECT_FAIL, RECONNECT_ROOM_IN_OK,
     RECONNECT_NO_ROOM)

/// Leads back into the room after this device has dropped out. It tries by itself while the window has the focus,
/// and the player may try at any time, as often as he cares to.
class PVP_RECONNECT_UI_Script : public BattlePanel {
public:
    void UI_Init(engine::Handle<GAMEPLAY_Script> director);
    void Button_Up_Event(const std::string& name) override;

private:
    void Update() override { Connect_Operation(); }
    void Connect_Operation();
    void ReConnect_Delegate(bool connected);
    void Join_Room_Delegate(bool joined);
    void Lose();

    engine::Handle<engine::Object> Loading_UI_OJ, Loading_Img_OJ;
    engine::Handle<Localizer> Message_Localizer;
    FIELDS(Loading_UI_OJ, Loading_Img_OJ, Message_Localizer)

    engine::Handle<GAMEPLAY_Script> GamePlay_Script;
    PVP_RECONNECT_STATE PVP_Reconnect_State = PVP_RECONNECT_STATE::IDLE;
    double Next_Try_Time = 0;  ///< Real seconds: when it tries again by itself.
    bool Gave_Up = false;
};
