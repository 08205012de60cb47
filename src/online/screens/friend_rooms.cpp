/*
 * Runs a friend match from both sides: one player creates a room under a drawn code and shows it,
 * the other types that code and joins. Each side connects first and touches the room only in the
 * callback that reports success. The screen is blocked while this goes on, so the failing paths
 * have to lift the block again. The creator picks and loads the arena, while the joining side only
 * enters the battle state.
 */
#include "online/screens/friend_rooms.h"

#include "data/text_key.h"
#include "engine/scene/device.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "net/match_link.h"
#include "net/net_view.h"
#include "online/match_manager.h"
#include "online/screens/friend_code.h"

REGISTER_COMPONENT(FriendMatchingPopup, UIBase)
REGISTER_COMPONENT(CreateFriendMatchingPopup, UIBase)
REGISTER_COMPONENT(AttendFriendMatchingPopup, UIBase)

namespace {

TEXT_KEY(CopiedText, "UI", 574);
TEXT_KEY(WrongLengthText, "UI", 576);

}  // namespace

// ---- Making a room

void FriendMatchingPopup::SetUI() {
    GM().isPlayWithAI = false;
}

void FriendMatchingPopup::OnClickCreateFriendMatch() {
    GM().SetBlock(true);
    MatchManager::instance().Connect(Bound([this](bool isConnected) { OnConnectCB(isConnected); }));
}

void FriendMatchingPopup::OnClickAttendFriendMatch() {
    UIManager().OpenPopup(eUIType::AttendFriendMatching);
}

void FriendMatchingPopup::OnConnectCB(bool isConnected) {
    if (!isConnected) {
        GM().SetBlock(false);
        return OnClickCloseBtn();
    }
    // The second callback leads to SetFriendRoom, which reads the opponent's trophies, so it must
    // not run before his data is there.
    MatchManager::instance().CreateRoom(friend_code::Draw(), Bound([this](bool isJoined) { OnJoinedCB(isJoined); }),
                                        Bound([this] { ChangePVPScene(); }));
}

void FriendMatchingPopup::OnJoinedCB(bool isJoined) {
    GM().SetBlock(false);
    if (!isJoined) return;
    MatchManager::PickMap(GameData().PVPTrophy);
    UIManager().OpenPopup(eUIType::CreateFriendMatching);
}

void FriendMatchingPopup::ChangePVPScene() {
    MatchManager::EnterBattleState();
    // SetFriendRoom is evaluated as the argument, so isFriendMatch is already set when LoadArena
    // starts.
    MatchManager::LoadArena(SetFriendRoom());
}

const nDataTables::cPvpMapList& FriendMatchingPopup::SetFriendRoom() {
    // Integer division drops the half: 300 and 501 trophies give 400.
    const int averageTrophies = (GameData().PVPTrophy + MATCHLINK_Script::i().Enemy_Char_Return().Char_Trophy) / 2;
    const nDataTables::cPvpMapList& map = MatchManager::PickMap(averageTrophies);
    GameData().isFriendMatch = true;
    return map;
}

void CreateFriendMatchingPopup::SetUI() {
    RoomNameText->SetText(CurrentRoom::Name());
}

void CreateFriendMatchingPopup::CloseUI() {
    UIBase::CloseUI();
    MatchManager::instance().LeaveRoom();
}

void CreateFriendMatchingPopup::OnClickCopy() {
    engine::Device::Get().Clipboard = RoomNameText->GetText();
    UIManager().OpenToast("UI", CopiedText);
}

// ---- Entering one

void AttendFriendMatchingPopup::CloseUI() {
    MatchManager::instance().LeaveRoom();
    GM().SetBlock(false);
    FieldText->SetText("");
    UIBase::CloseUI();
}

void AttendFriendMatchingPopup::OnTextCheck(const std::string& text) {
    // Set silently, because a change event for the corrected text would lead back into this
    // method.
    FieldText->SetTextSilently(friend_code::Typed(text));
}

/// The end of editing calls it too, so a press on the button that ends the editing comes here twice.
void AttendFriendMatchingPopup::OnClickEnterButton() {
    if (GM().isLockedScreen || UIManager().GetCurPopup<AttendFriendMatchingPopup>() != this) return;
    // The length is that of the cleaned text, so "ab-12 cd" has become "AB12CD" and passes.
    if (FieldText->GetText().size() != friend_code::Length) return UIManager().OpenToast("UI", WrongLengthText);
    GM().SetBlock(true);
    MatchManager::instance().Connect(Bound([this](bool isConnected) { OnConnectCB(isConnected); }));
}

void AttendFriendMatchingPopup::OnConnectCB(bool isConnected) {
    // CloseUI of this popup lifts the block; FriendMatchingPopup has no such override and lifts it
    // by hand.
    if (!isConnected) return OnClickCloseBtn();
    GM().FriendMatchToast = true;
    MatchManager::instance().JoinRoom(FieldText->GetText(), Bound([this](bool isJoined) { OnJoinedCB(isJoined); }));
}

void AttendFriendMatchingPopup::OnJoinedCB(bool isJoined) {
    // The popup stays open with its text, so the player can correct the code and try again.
    if (!isJoined) return GM().SetBlock(false);
    GM().FriendMatchToast = false;
    // Set here as well, since SetFriendRoom runs only on the creator's device.
    GameData().isFriendMatch = true;
    MatchManager::EnterBattleState();
}
