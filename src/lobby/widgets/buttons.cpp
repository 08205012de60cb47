/*
 * Adds behaviour to buttons: repeated firing, a scale effect, recolouring and a click sound.
 * RepeatButton is a button itself, while ButtonTween and ButtonInteractable read the Selectable on
 * their own object.
 */
#include "lobby/widgets/buttons.h"

#include "foundation/sound.h"

REGISTER_COMPONENT(RepeatButton, ui::Button, ui::Selectable)
REGISTER_COMPONENT(ButtonTween)
REGISTER_COMPONENT(ButtonInteractable)
REGISTER_COMPONENT(ButtonSound)

void RepeatButton::OnPointerDown(const ui::PointerEvent& event) {
    Button::OnPointerDown(event);
    Restart(Repeating, Repeat());
}

void RepeatButton::OnPointerUp(const ui::PointerEvent& event) {
    Button::OnPointerUp(event);
    Repeating.Stop();
}

engine::Routine RepeatButton::Repeat() {
    // Tested before every firing, so a disabled button fires nothing, and one that is disabled
    // while held stops at the next turn.
    while (IsLive() && Interactable) {
        onRepeat(m_RepeatTime);
        co_await engine::Seconds(m_RepeatTime);
    }
}

void ButtonTween::OnPointerDown(const ui::PointerEvent&) {
    const auto button = Owner().Get<ui::Selectable>();
    isPressed = button && button->Interactable;
    if (isPressed) ScaleTo(AniScale);
}

void ButtonTween::OnPointerUp(const ui::PointerEvent&) {
    // Only a press that shrank the button is undone, even if the button was disabled in the
    // meantime.
    if (std::exchange(isPressed, false)) ScaleTo(OrigScale);
}

void ButtonTween::OnDisable() {
    // A tween that is still running after the release also needs the reset, or the object would
    // keep a scale from halfway.
    if (!std::exchange(isPressed, false) && !curTween.IsRunning()) return;
    curTween.Kill();
    Owner().SetLocalScale(OrigScale);
}

void ButtonTween::ScaleTo(engine::Vec3 scale) {
    curTween.Kill();
    curTween = anim::Scale(Owner(), scale, Duration).Eased(AniCurve);
}

void ButtonInteractable::Update() {
    const bool now = Owner().Get<ui::Selectable>()->Interactable;
    if (std::exchange(isInteractable, now) == now) return;
    for (const auto& graphic : ImageList) graphic->Color = now ? NormalColor : DisabledColor;
}

void ButtonSound::OnPointerClick(const ui::PointerEvent&) {
    if (!FileName.empty()) Sound::instance().PlaySE(FileName);
}
