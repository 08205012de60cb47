/*
 * Adds a point light to the draw list, dimmed by the time since it was last enabled.
 */
#include "engine/render/light.h"

#include "engine/render/draw_list.h"
#include "engine/scene/time.h"

namespace render {

REGISTER_COMPONENT(Light)

void Light::OnEnable() {
    Drawable::OnEnable();
    ShownAt = engine::Time::Now();
}

void Light::AddTo(DrawList& list) {
    // With a FadeTime of 2, half a second leaves 0.75; after 2 seconds nothing is added.
    const float left = FadeTime > 0 ? 1 - float(engine::Time::Now() - ShownAt) / FadeTime : 1;
    if (left * Intensity <= 0 || !list.From.Sees(Owner().Position(), Range)) return;
    list.Lights.push_back({Owner().Position(), Color.Rgb() * Intensity * left, Range});
}

}  // namespace render
