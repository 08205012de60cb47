#pragma once

#include "engine/scene/event.h"
#include "engine/ui/pointer.h"

namespace ui {

/// A control that answers hover and press, and greys out while it cannot be used. It is drawn so; its own
/// scale and colours are left alone.
class Selectable : public Control {
public:
    void OnPointerDown(const PointerEvent&) override { Pressed = true; }
    void OnPointerUp(const PointerEvent&) override { Pressed = false; }
    void OnHover(bool over) override { Hovered = over; }

    /// How its subtree is drawn just now.
    engine::Color Tint() const;
    float Squeeze() const;

    bool Interactable = true;  ///< When off it still stops touches, but does nothing.
    bool Feedback = true;

protected:
    void OnDisable() override { Pressed = Hovered = false; }

private:
    bool Pressed = false;
    bool Hovered = false;

    FIELDS(Interactable, Feedback)
};

class Button : public Selectable {
public:
    void OnPointerClick(const PointerEvent&) override;

    engine::Event<> OnClick;
    FIELDS(OnClick)
};

class Toggle;

/// Keeps at most one of its toggles on, and exactly one unless AllowOff.
class ToggleGroup : public engine::Component {
public:
    bool AllowOff = false;

private:
    friend class Toggle;
    void LateUpdate() override;

    std::vector<engine::Handle<Toggle>> Members;

    FIELDS(AllowOff)
};

class Toggle : public Selectable {
public:
    bool IsOn() const { return On; }
    /// Fires OnChange at once, if it changes.
    void SetOn(bool on) { Switch(on, true); }
    void SetOnSilently(bool on) { Switch(on, false); }
    void SetGroup(engine::Handle<ToggleGroup> group);

    void OnPointerClick(const PointerEvent&) override;

    engine::Event<bool> OnChange;
    std::vector<engine::Handle<engine::Object>> ShownOn, ShownOff;
    bool SwitchesItself = true;  ///< When off, a tap only fires OnClick.
    engine::Event<> OnClick;

private:
    void OnEnable() override;
    void Switch(bool on, bool tell);
    void Show();
    std::vector<engine::Handle<Toggle>> OthersOn() const;

    friend class ToggleGroup;

    bool On = false;
    engine::OptionalHandle<ToggleGroup> Group;  ///< By default the nearest one above.

    FIELDS(OnChange, On, Group, ShownOn, ShownOff, SwitchesItself, OnClick)
};

}  // namespace ui
