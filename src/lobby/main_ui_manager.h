#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/text_format.h"
#include "engine/scene/template.h"
#include "lobby/ui_base.h"

namespace nDataTables {
ENUM_DECLARATION(eItemType)
ENUM_DECLARATION(eLanguageType)
}  // namespace nDataTables
using namespace nDataTables;

class ItemInfoDisplay;
class Toast;
class LobbyUI;
class TutorialUI;

/// The lobby's screen manager: one stack of screens above the main screen, and one of popups above those.
class MainUIManager : public engine::Component, LobbyAccess {
public:
    // ---- Screens and popups

    engine::Handle<UIBase> OpenUI(eUIType type);
    engine::Handle<UIBase> OpenPopup(eUIType type);
    template <class T>
    engine::Handle<T> OpenUI(eUIType type) {
        return OpenUI(type).As<T>();
    }
    template <class T>
    engine::Handle<T> OpenPopup(eUIType type) {
        return OpenPopup(type).As<T>();
    }

    /// Close the top one; false when there is none.
    bool CloseUI();
    bool ClosePopup();
    void CloseAllUI();
    void CloseAllPopup();

    /// The top one; empty when there is none or it is no T.
    template <class T>
    engine::Handle<T> GetCurUI() const {
        return OpenedUI.empty() ? nullptr : OpenedUI.back().UI.As<T>();
    }
    /// The type of the top screen; Lobby when there is none.
    eUIType GetCurUIType() const { return OpenedUI.empty() ? eUIType::Lobby : OpenedUI.back().UIType; }
    template <class T>
    engine::Handle<T> GetCurPopup() const {
        return OpenedPopup.empty() ? nullptr : OpenedPopup.back().UI.As<T>();
    }

    /// With nothing open: starts the tutorial that is due, or else shows the next popup that waits.
    void OpenLobbyWaitingPopup(bool setLobby);
    /// Offers the shop to a player who is short of gold or money.
    void OpenChooseShopPopup(eItemType type);

    // ---- Overlays

    void OpenToast(const std::string& text);
    void OpenToast(std::string_view filename, int key);
    void OpenToast(std::string_view filename, int key, const engine::FormatArgs& str);
    engine::Handle<ItemInfoDisplay> OpenItemInfo(eItemType type);
    engine::Handle<ItemInfoDisplay> OpenItemInfo(const std::string& imgName, int titleKey, int expKey);
    engine::Handle<TutorialUI> OpenTutoUI();
    void CloseTutoUI(bool bDestroy);

    // ---- Switches

    void SetLockScreen(bool locked) { isLockScreen = locked; }
    void SetDisableBackBtn(bool disabled) { isDisableBackBtn = disabled; }
    void ChangeLanguage(eLanguageType language);

    engine::Handle<LobbyUI> Lobby;

private:
    struct cMainLobbyUI {
        eUIType UIType;
        engine::Handle<UIBase> UI;
    };
    using Rows = std::vector<cMainLobbyUI>;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    /// The screens or popups below the child of that name, each of which is named for its type and that word.
    Rows Register(const std::string& kind) const;
    static const cMainLobbyUI& RowOf(const Rows& rows, eUIType type);
    bool PlayDueTutorial();

    engine::TemplatePath TutorialObj;
    engine::Handle<Toast> ToastTrans;
    engine::Handle<ItemInfoDisplay> ItemInfo;
    FIELDS(Lobby, TutorialObj, ToastTrans, ItemInfo)

    Rows LobbyUIList, LobbyPopupList;
    Rows OpenedUI, OpenedPopup;  ///< The top is at the back.
    bool isLockScreen = false;
    bool isDisableBackBtn = false;
    bool isPlayingTuto = false;
    engine::Handle<TutorialUI> TutoUI;
};
