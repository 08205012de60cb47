#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/text.h"

/// A line that rises a little and goes. A new one takes the place of one that still shows.
class Toast : public ui::Element {
public:
    void OpenToast(const std::string& text);

private:
    engine::Handle<ui::Text> ToastText;
    FIELDS(ToastText)

    anim::Tween ToastTween;
};
