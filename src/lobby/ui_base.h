#pragma once

#include "engine/scene/component.h"
#include "game/ui_type.h"

class GameManager;
class MainUIManager;
class cGameData;

namespace anim {
class Animator;
}

/// What every part of the lobby works with.
struct LobbyAccess {
    static GameManager& GM();
    static MainUIManager& UIManager();
    static cGameData& GameData();
};

/// The base of every screen and popup that MainUIManager opens.
class UIBase : public engine::Component, protected LobbyAccess {
public:
    /// Shows and fills it. A closing animation that is still running is called off.
    void InitUI(bool bPopup);

    /// Fills it: on every opening, and whenever the screen above it has closed.
    virtual void SetUI() {}
    /// After SetUI, when the screen above it has closed.
    virtual void UpdateUI() {}
    /// Another screen covers it.
    virtual void HideUI() { Owner().SetActive(false); }
    /// The manager has taken it off its stack.
    virtual void CloseUI() { OnCloseUI(); }

    /// Closes the top popup if this is a popup, else the top screen.
    void OnClickCloseBtn();

protected:
    /// Hides it, after its closing animation if it has one. Input is blocked meanwhile.
    void OnCloseUI();

private:
    void OnClosed();
    void EndClosing();
    engine::Handle<anim::Animator> PopupAni() const;

    bool isPopup = false;
    bool isClosing = false;

    METHODS(OnClickCloseBtn, OnClosed)
};
