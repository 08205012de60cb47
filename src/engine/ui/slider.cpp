/*
 * Slider turns the finger's place along its track into a value for the Gauge on its object, which
 * clamps it, and Arrange turns that value back into a share for the bar and knob.
 */
#include "engine/ui/slider.h"

#include "engine/ui/canvas.h"

namespace ui {

REGISTER_COMPONENT(Gauge)
REGISTER_COMPONENT(Slider)

void Gauge::SetValue(float value) {
    const float before = Current;
    SetValueSilently(value);
    // Compared after clamping, so pushing past Max fires nothing more.
    if (Current != before) OnChange(Current);
}

bool Gauge::Arrange() {
    const float share = engine::InverseLerp(Min, Max, Current);
    if (Bar) Bar->Fill = share;
    if (!Knob) return false;
    Knob->AnchorMin.x = Knob->AnchorMax.x = share;
    UpdateLayout(Knob->Owner());
    return false;
}

void Slider::OnDrag(const PointerEvent& event) {
    Gauge& gauge = *Owner().Get<Gauge>();
    const Box track = Frame().Area();
    const float share = engine::InverseLerp(track.Min.x, track.Max.x, Owner().ToLocal({event.Position, 0}).x);
    gauge.SetValue(engine::Lerp(gauge.Min, gauge.Max, share));
}

}  // namespace ui
