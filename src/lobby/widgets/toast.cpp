#include "lobby/widgets/toast.h"

REGISTER_COMPONENT(Toast)

void Toast::OpenToast(const std::string& text) {
    constexpr float Rise = 20, Seconds = 1.5f;
    Owner().SetActive(true);
    Frame().SetPosition({});
    ToastTween.Kill();
    ToastTween =
        anim::MoveY(Owner(), Rise, Seconds).Eased(anim::Ease::OutExpo).OnComplete([this] { Owner().SetActive(false); });
    ToastText->SetText(text);
}
