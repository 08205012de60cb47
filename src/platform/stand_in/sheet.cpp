#include "platform/stand_in/sheet.h"

#include "engine/scene/input.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace platform {

REGISTER_COMPONENT(StandInSheet)

engine::Handle<StandInSheet> StandInSheet::Open(const std::string& name) {
    const engine::Handle<engine::Object> page = engine::Instantiate("stand_ins/" + name);
    if (!page) return {};
    // The page must survive a change of scene, or its opener would never hear that it was
    // dismissed.
    engine::KeepAcrossScenes(*page);
    return page->Get<StandInSheet>();
}

void StandInSheet::SetSubject(const std::string& text) {
    Subject->SetText(text);
}

void StandInSheet::SetFigure(const std::string& text) {
    Figure->SetText(text);
}

void StandInSheet::SetDetail(const std::string& text) {
    if (Detail) Detail->SetText(text);
}

void StandInSheet::SetPicture(const std::string& sprite) {
    if (Picture && !sprite.empty()) Picture->SetSprite(sprite);
}

void StandInSheet::CountDown(int seconds, std::function<void()> finished) {
    Run(RunCountdown(seconds, std::move(finished)));
}

// The arguments are taken by value because the routine outlives the call that starts it. For 3 it
// shows 3, 2 and 1, a real second each, and never 0; for 0 it goes straight to the swap.
engine::Routine StandInSheet::RunCountdown(int seconds, std::function<void()> finished) {
    for (int left = seconds; left > 0; --left) {
        SetFigure(std::to_string(left));
        co_await engine::RealSeconds(1);
    }
    Waiting->SetActive(false);
    Finished->SetActive(true);
    finished();
}

// Does not call Dismissed, so code that closes the sheet itself gets no such callback.
void StandInSheet::Close() {
    Owner().SetActive(false);
    engine::Destroy(Owner());
}

void StandInSheet::OnClickConfirm() {
    if (IsLive()) Confirmed();
}

void StandInSheet::OnClickClose() {
    if (!IsLive()) return;
    Close();
    Dismissed();
}

void StandInSheet::Update() {
    // The back key takes the same path as the close button, so the opener cannot tell them apart.
    if (engine::Input::Get().BackPressed()) OnClickClose();
}

}  // namespace platform
