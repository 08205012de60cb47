#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace ui {

/// The side from which a partly filled image grows. Radial sweeps clockwise from the top.
ENUM(FillFrom, Left, Right, Bottom, Top, Radial)
/// Contain shows the whole sprite in its own proportions; Cover keeps them too, and crops.
ENUM(Scaling, Contain, Cover, Stretch)

/// A sprite, or without one a plain, rounded or outlined rectangle.
class Image : public Graphic {
public:
    /// A sprite that does not exist is reported, and the image is then empty.
    void SetSprite(ui::Sprite sprite);
    void Paint(Painter& painter) override;

    ui::Sprite Sprite;
    Scaling Scale = Scaling::Contain;
    float Slice = 0;  ///< This much of the sprite's rim, in its own units, is not stretched.

    float Radius = 0;
    float Border = 0;  ///< Draws only an outline this wide.
    /// The colour at the bottom, or at the right with Sideways, toward which Color shades.
    std::optional<engine::Color> Gradient;
    bool Sideways = false;
    bool Additive = false;

    float Fill = 1;
    FillFrom From = FillFrom::Left;

private:
    bool Emptied = false;

    FIELDS(Sprite, Scale, Slice, Radius, Border, Gradient, Sideways, Additive, Fill, From)
};

}  // namespace ui
