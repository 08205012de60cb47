/*
 * Gives lobby code its way to the managers and the saved data, and runs the opening and closing of
 * a screen. With an animator, closing takes two stages: OnCloseUI blocks input and sets the
 * trigger, then OnClosed hides the object and lifts the block.
 */
#include "lobby/ui_base.h"

#include "engine/anim/animator.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"

GameManager& LobbyAccess::GM() {
    return GameManager::instance();
}

MainUIManager& LobbyAccess::UIManager() {
    return *GM().UIManager;
}

cGameData& LobbyAccess::GameData() {
    return GM().GameData;
}

engine::Handle<anim::Animator> UIBase::PopupAni() const {
    return Owner().Get<anim::Animator>();
}

void UIBase::InitUI(bool bPopup) {
    isPopup = bPopup;
    if (isClosing) {
        // Calling off a close must also lift its input block, or the reopened screen would stay
        // under it.
        EndClosing();
        PopupAni()->SetEnabled(false);  // Switched on again, it starts over.
        PopupAni()->SetEnabled(true);
    }
    Owner().SetActive(true);
    SetUI();
}

void UIBase::OnCloseUI() {
    // With no animator, or already inactive, it is hidden at once and input is never blocked.
    if (!PopupAni() || !Owner().IsActive()) return Owner().SetActive(false);
    isClosing = true;
    GM().SetBlock(true);
    PopupAni()->SetTrigger("close");
}

void UIBase::OnClosed() {
    EndClosing();
    Owner().SetActive(false);
}

void UIBase::EndClosing() {
    isClosing = false;
    PopupAni()->ResetTriggers();
    GM().SetBlock(false);
}

void UIBase::OnClickCloseBtn() {
    isPopup ? UIManager().ClosePopup() : UIManager().CloseUI();
}
