#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflect.h"

namespace ui {

/// Both fonts fall back on further faces for Korean, kana and ideographs.
ENUM(Font, Body, Heading)

/// One character's coverage, rows from the top.
struct GlyphBitmap {
    int Width = 0;
    int Height = 0;
    int Left = 0;  ///< From the pen to the first column.
    int Top = 0;   ///< From the baseline up to the first row.
    std::vector<uint8_t> Coverage;
};

// Measures are in multiples of the font size and unhinted, so text wraps the same in every window.
float Advance(Font font, char32_t character);
float LineHeight(Font font);
float CapitalHeight(Font font);

/// The character at `pixelSize`, swollen on all sides by `outline` pixels.
GlyphBitmap RasteriseGlyph(Font font, char32_t character, int pixelSize, int outline);

}  // namespace ui
