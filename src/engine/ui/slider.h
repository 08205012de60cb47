#pragma once

#include "engine/scene/event.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace ui {

/// Shows a value between Min and Max as a filled bar and, if it has one, a knob. A Gauge is only looked at.
class Gauge : public Arranger {
public:
    float Value() const { return Current; }
    /// Fires OnChange at once, if it changes.
    void SetValue(float value);
    void SetValueSilently(float value) { Current = std::clamp(value, Min, std::max(Min, Max)); }
    bool Arrange() override;

    float Min = 0, Max = 1;
    engine::OptionalHandle<Image> Bar;  ///< Its Fill follows the value.
    engine::OptionalHandle<Rect> Knob;  ///< Its anchor follows the value.
    engine::Event<float> OnChange;

private:
    float Current = 0;

    FIELDS(Current, Min, Max, Bar, Knob, OnChange)
};

/// Lets a finger set the Gauge on its object.
class Slider : public Control {
public:
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    bool TakesDrags() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
};

}  // namespace ui
