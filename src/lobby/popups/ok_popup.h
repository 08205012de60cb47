#pragma once

#include <functional>
#include <string>

#include "engine/ui/text.h"
#include "lobby/ui_base.h"

/// A message with an OK button and, when there is a cancel action, a cancel button. Closed in any way but by OK, it
/// runs the cancel action, or the OK action if that is the only one.
class OKPopup : public UIBase {
public:
    using Action = std::function<void()>;
    using String = const std::string&;

    void SetData(String title, String desc, String ok, Action okCB, String cancel, Action cancelCB);
    void SetData(String title, String desc, String ok, Action okCB);
    void SetData(String title, String desc, Action okCB);
    void SetData(String desc, Action okCB);
    void SetData(String title, String desc, Action okCB, Action cancelCB);
    void SetData(String desc, Action okCB, Action cancelCB);

    void CloseUI() override;
    void OnClickOKBtn() { CloseThen(OKCallback); }

protected:
    /// Runs only this action, which may open the popup anew.
    void CloseThen(Action action);

    Action OKCallback, CancelCallback;

private:
    engine::Handle<ui::Text> TitleText, DescText, OKText, CancelText;
    engine::Handle<engine::Object> CancelObj;
    FIELDS(TitleText, DescText, OKText, CancelObj, CancelText)
    METHODS(OnClickOKBtn)
};

/// A choice between two actions, neither of which the back key takes.
class ChoosePopup : public OKPopup {
public:
    void CloseUI() override { OnCloseUI(); }
    void OnClickCancelBtn() { CloseThen(CancelCallback); }
    METHODS(OnClickCancelBtn)
};

/// A fixed notice, shown once each time the game starts.
class NoWarPopup : public UIBase {};
