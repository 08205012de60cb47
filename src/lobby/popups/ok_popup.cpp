/*
 * The shorter SetData forms add default texts and all end in the one with six arguments, which
 * writes the widgets and stores both actions. Closing picks one stored action and runs it after
 * the popup has closed, so the action is free to open another one.
 */
#include "lobby/popups/ok_popup.h"

#include "data/text_key.h"
#include "foundation/localize.h"
#include "lobby/main_ui_manager.h"

REGISTER_COMPONENT(OKPopup, UIBase)
REGISTER_COMPONENT(ChoosePopup, OKPopup, UIBase)
REGISTER_COMPONENT(NoWarPopup, UIBase)

namespace {

TEXT_KEY(NoticeKey, "UI", 402);
TEXT_KEY(YesKey, "UI", 403);
TEXT_KEY(CancelKey, "UI", 404);
TEXT_KEY(OKKey, "UI", 405);

}  // namespace

void OKPopup::SetData(String title, String desc, String ok, Action okCB, String cancel, Action cancelCB) {
    OKCallback = std::move(okCB);
    CancelCallback = std::move(cancelCB);
    TitleText->SetText(title);
    DescText->SetText(desc);
    OKText->SetText(ok);
    CancelText->SetText(cancel);
    // The forms with one button pass an empty action, which compares equal to nullptr and hides
    // the cancel button.
    CancelObj->SetActive(CancelCallback != nullptr);
}

void OKPopup::SetData(String title, String desc, String ok, Action okCB) {
    SetData(title, desc, ok, std::move(okCB), "", {});
}

void OKPopup::SetData(String title, String desc, Action okCB) {
    SetData(title, desc, Localize::Format("UI", OKKey), std::move(okCB));
}

void OKPopup::SetData(String desc, Action okCB) {
    SetData(Localize::Format("UI", NoticeKey), desc, std::move(okCB));
}

void OKPopup::SetData(String title, String desc, Action okCB, Action cancelCB) {
    SetData(title, desc, Localize::Format("UI", YesKey), std::move(okCB), Localize::Format("UI", CancelKey),
            std::move(cancelCB));
}

void OKPopup::SetData(String desc, Action okCB, Action cancelCB) {
    SetData(Localize::Format("UI", NoticeKey), desc, std::move(okCB), std::move(cancelCB));
}

void OKPopup::CloseUI() {
    // This is a copy, because the action may call SetData on this same popup and replace the
    // members while it runs.
    const Action action = CancelCallback ? CancelCallback : OKCallback;
    UIBase::CloseUI();
    if (action) action();
}

void OKPopup::CloseThen(Action action) {
    // Both are emptied first, so that a CloseUI reached through ClosePopup has no action to run as
    // well.
    OKCallback = CancelCallback = nullptr;
    UIManager().ClosePopup();
    if (action) action();
}
