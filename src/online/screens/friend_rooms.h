#pragma once

#include <string>

#include "lobby/ui_base.h"

namespace nDataTables {
struct cPvpMapList;
}
namespace ui {
class InputField;
class Text;
}  // namespace ui

/// Make a private room, or enter a friend's.
class FriendMatchingPopup : public UIBase {
public:
    void SetUI() override;

private:
    void OnClickCreateFriendMatch();
    void OnClickAttendFriendMatch();
    void OnConnectCB(bool isConnected);
    void OnJoinedCB(bool isJoined);
    void ChangePVPScene();
    /// Draws the arena for both players' trophies, and marks the match as friendly.
    const nDataTables::cPvpMapList& SetFriendRoom();

    METHODS(OnClickCreateFriendMatch, OnClickAttendFriendMatch)
};

/// Shows the room's code. The room is open for as long as this is.
class CreateFriendMatchingPopup : public UIBase {
public:
    void SetUI() override;
    void CloseUI() override;

private:
    void OnClickCopy();

    engine::Handle<ui::Text> RoomNameText;
    FIELDS(RoomNameText)
    METHODS(OnClickCopy)
};

/// Takes a friend's code.
class AttendFriendMatchingPopup : public UIBase {
public:
    void CloseUI() override;

private:
    void OnTextCheck(const std::string& text);
    void OnClickEnterButton();
    void OnConnectCB(bool isConnected);
    void OnJoinedCB(bool isJoined);

    engine::Handle<ui::InputField> FieldText;
    FIELDS(FieldText)
    METHODS(OnTextCheck, OnClickEnterButton)
};
