#pragma once

#include <functional>
#include <memory>
#include <string>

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

/// A picture from a file at one size, from the bake cache when it holds one made from the same bytes, else made
/// from the pixels that `pixels` gives. A picture that could not be made is not kept, so that the fault is met again.
render::Image KeptPicture(const std::string& file, const std::string& digest, glm::ivec2 size,
                          const std::function<std::shared_ptr<const render::Image>()>& pixels);

}  // namespace ui
