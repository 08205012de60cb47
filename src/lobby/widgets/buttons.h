#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

/// Fires when it is pressed, and again and again while it is held.
class RepeatButton : public ui::Button {
public:
    void OnPointerDown(const ui::PointerEvent& event) override;
    void OnPointerUp(const ui::PointerEvent& event) override;

    engine::Event<float> onRepeat;
    float m_RepeatTime = 0.3f;

private:
    engine::Routine Repeat();

    engine::RoutineHandle Repeating;

    FIELDS(onRepeat, m_RepeatTime)
};

/// Scales the button on its object while that is pressed.
class ButtonTween : public ui::Control {
public:
    void OnPointerDown(const ui::PointerEvent&) override;
    void OnPointerUp(const ui::PointerEvent&) override;

private:
    void Start() override { OrigScale = Owner().LocalScale(); }
    void OnDisable() override;
    void ScaleTo(engine::Vec3 scale);

    engine::Vec3 AniScale{0.95f, 0.95f, 1};
    anim::Curve AniCurve;
    float Duration = 0.2f;
    FIELDS(AniScale, AniCurve, Duration)

    engine::Vec3 OrigScale{1};
    anim::Tween curTween;
    bool isPressed = false;
};

/// Recolours graphics when the button on its object is switched on or off.
class ButtonInteractable : public engine::Component {
    void OnEnable() override { isInteractable = Owner().Get<ui::Selectable>()->Interactable; }
    void Update() override;

    std::vector<engine::Handle<ui::Graphic>> ImageList;
    engine::Color NormalColor;
    engine::Color DisabledColor = engine::Color::FromBytes(200, 200, 200);
    FIELDS(ImageList, NormalColor, DisabledColor)

    bool isInteractable = true;
};

class ButtonSound : public ui::Control {
public:
    void OnPointerClick(const ui::PointerEvent&) override;

private:
    std::string FileName;
    FIELDS(FileName)
};
