#pragma once

#include "engine/render/drawable.h"

namespace render {

/// A coloured point light without shadows, for flashes, blasts and fires.
class Light : public Drawable {
public:
    void AddTo(DrawList& list) override;

    engine::Color Color;
    float Intensity = 1;
    float Range = 6;
    float FadeTime = 0;  ///< If above 0, it dies away over this many seconds each time it is shown.
    FIELDS(Color, Intensity, Range, FadeTime)

private:
    void OnEnable() override;

    double ShownAt = 0;
};

}  // namespace render
