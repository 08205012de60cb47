/*
 * Measures characters and renders them to coverage bitmaps through FreeType. Each font is a family
 * of faces in order of preference, opened on first use and kept until the program ends. Advance
 * and RasteriseGlyph share one cached source for each character, so layout and drawing agree on
 * face and scale. The library, faces and caches are shared without a lock, so calls must not
 * overlap.
 */
#include "engine/ui/text/font.h"

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/core/log.h"

namespace ui {
namespace {

constexpr const char* CondensedFile = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
constexpr const char* SquareFile = "/usr/share/fonts/truetype/nanum/NanumSquareB.ttf";
constexpr const char* CompleteFile = "/usr/share/fonts/truetype/nanum/NanumBarunGothicBold.ttf";

/// Hangul fills its whole em, so among condensed capitals it is set smaller.
constexpr float HangulAmongCapitals = 0.8f;
constexpr int SubPixels = 64;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        FT_Init_FreeType(&created);
        return created;
    }();
    return library;
}

/// Where a character comes from. `Face` is null when no font file could be opened.
struct GlyphSource {
    FT_Face Face = nullptr;
    FT_UInt Index = 0;
    float Scale = 1;
    // In multiples of the font size, with Scale already applied.
    float Advance = 0;
};

/// Faces in order of preference.
class Family {
public:
    Family(std::initializer_list<std::pair<const char*, float>> filesAndScales) {
        for (const auto& [file, scale] : filesAndScales) {
            FT_Face face = nullptr;
            // A file that does not open is logged and left out, and the next face takes its place.
            if (FT_New_Face(Library(), file, 0, &face) == 0)
                Faces.emplace_back(face, scale);
            else
                engine::LogError("Cannot open the font {}", file);
        }
    }

    const GlyphSource& Source(char32_t character) {
        auto [entry, isNew] = Sources.try_emplace(character);
        // Only a new character is looked up. References into an unordered_map outlive later
        // insertions, so callers may hold the result.
        if (isNew) entry->second = LookUp(character);
        return entry->second;
    }

private:
    GlyphSource LookUp(char32_t character) const {
        for (const auto& [face, scale] : Faces) {
            const FT_UInt index = FT_Get_Char_Index(face, character);
            // Index 0 is FreeType's missing glyph. Unscaled advances are in font units: 600 of
            // 1000 per em at scale 0.8 gives 0.48.
            if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0)
                return {face, index, scale, scale * static_cast<float>(face->glyph->advance.x) / face->units_per_EM};
        }
        // A character that no face has becomes a question mark. If that is missing too, the empty
        // source ends the recursion.
        return character == U'?' ? GlyphSource{} : LookUp(U'?');
    }

    std::vector<std::pair<FT_Face, float>> Faces;
    std::unordered_map<char32_t, GlyphSource> Sources;
};

Family& FamilyOf(Font font) {
    static Family body{{SquareFile, 1.0f}, {CompleteFile, 1.0f}};
    static Family heading{
        {CondensedFile, 1.0f}, {SquareFile, HangulAmongCapitals}, {CompleteFile, HangulAmongCapitals}};
    return font == Font::Heading ? heading : body;
}

void Swell(FT_Glyph& glyph, int pixels) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(Library(), &stroker);
    FT_Stroker_Set(stroker, pixels * SubPixels, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Keeps just the outer border, which gives a grown solid shape instead of a ring, and replaces
    // the caller's glyph with it.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphBitmap CopyOf(const FT_BitmapGlyphRec& glyph) {
    GlyphBitmap copy{
        static_cast<int>(glyph.bitmap.width), static_cast<int>(glyph.bitmap.rows), glyph.left, glyph.top, {}};
    for (int row = 0; row < copy.Height; ++row) {
        // Rows may be padded, so the step between them is the pitch and not the width.
        const uint8_t* first = glyph.bitmap.buffer + row * glyph.bitmap.pitch;
        copy.Coverage.insert(copy.Coverage.end(), first, first + copy.Width);
    }
    return copy;
}

}  // namespace

float Advance(Font font, char32_t character) {
    return FamilyOf(font).Source(character).Advance;
}

float LineHeight(Font font) {
    return font == Font::Heading ? 1.0f : 1.3f;
}

float CapitalHeight(Font font) {
    return font == Font::Heading ? 0.7f : 0.72f;
}

GlyphBitmap RasteriseGlyph(Font font, char32_t character, int pixelSize, int outline) {
    const GlyphSource& source = FamilyOf(font).Source(character);
    if (!source.Face) return {};
    // The size is in 64ths of a pixel, as a resolution of 0 means 72 dpi: 40 pixels at scale 0.8
    // give 2048, or 32 pixels. It is set on each call because the face is shared by all sizes.
    FT_Set_Char_Size(source.Face, 0, std::lround(source.Scale * static_cast<float>(pixelSize * SubPixels)), 0, 0);
    FT_Glyph glyph = nullptr;
    // The stroker needs an outline, so embedded bitmaps are refused.
    if (FT_Load_Glyph(source.Face, source.Index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(source.Face->glyph, &glyph) != 0)
        return {};
    if (outline > 0) Swell(glyph, outline);
    GlyphBitmap bitmap;
    // Success frees the outline glyph and puts the bitmap in its place; failure leaves it, so one
    // FT_Done_Glyph serves both.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        bitmap = CopyOf(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace ui
