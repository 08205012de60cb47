#pragma once

#include "engine/ui/paint/atlas.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text/font.h"

// What the UI draws with, each rasterised near the size at which it is shown.
namespace ui {

/// In the sprite's own units.
Vec2 NaturalSize(const Sprite& sprite);
const Region& SpritePicture(const Sprite& sprite, float pixelsPerUnit);

/// A white square with round corners, `2 * radius + 2` pixels wide; only its outline when `border` is above 0.
const Region& RoundedPicture(int radius, int border);

const Region& GlyphPicture(Font font, char32_t character, int pixelSize, int outline);

}  // namespace ui
