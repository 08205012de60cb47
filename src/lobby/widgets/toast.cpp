#include "lobby/widgets/toast.h"

REGISTER_COMPONENT(Toast)

void Toast::OpenToast(const std::string& text) {
    constexpr float Rise = 20, Seconds = 1.5f;
    Owner().SetActive(true);
    Frame().SetPosition({});
    ToastTween.Kill();
    // It rises from where its anchors put it, wherever the template sets them.
    ToastTween = anim::Value(this, 0.f, Rise, Seconds, [this](float height) { Frame().SetPosition({0, height}); })
                     .Eased(anim::Ease::OutExpo)
                     .OnComplete([this] { Owner().SetActive(false); });
    ToastText->SetText(text);
}
