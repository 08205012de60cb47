/*
 * Sets a text into glyphs and paints them from atlas pictures. Measuring, pen positions and
 * painting all go through Typeset, which keeps the last paragraph together with the order it was
 * set from. Paint then chooses a raster size and scales the pictures to the size wanted.
 */
#include "engine/ui/text.h"

#include "engine/ui/paint/painter.h"
#include "engine/ui/paint/pictures.h"
#include "engine/ui/text/utf8.h"

namespace ui {

REGISTER_COMPONENT(Text, Graphic)

namespace {

constexpr float DefaultShrink = 2.f / 3;

/// Large type goes in coarser steps, so that a label that grows does not fill the atlas.
int RasterSize(float pixels) {
    constexpr int Exact = 48, Step = 8, Largest = 256;
    const int whole = std::clamp(engine::RoundToInt(pixels), 4, Largest);
    // Rounds up above 48, so that 50 becomes 56 and the picture is shrunk when drawn, not
    // enlarged.
    return whole <= Exact ? whole : (whole + Step - 1) / Step * Step;
}

void PaintGlyph(Painter& painter, const Region& picture, Vec2 pen, float unitsPerPixel, engine::Color color) {
    const Vec2 corner = painter.Snap(pen) + picture.Bearing * unitsPerPixel;
    std::array<Painter::Corner, 4> corners;
    for (int i = 0; i < 4; ++i) {
        // Goes round the quad: (0, 0), (1, 0), (1, 1), (0, 1).
        const Vec2 share(i == 1 || i == 2, i >= 2);
        corners[i] = {corner + picture.Pixels * unitsPerPixel * share, picture.Uv.At(share), color};
    }
    painter.Polygon(picture, corners);
}

}  // namespace

const Paragraph& Text::Typeset() {
    Vec2 room = Frame().Extent();
    // The fitted axis has no limit here; otherwise the text would be measured against the extent
    // that Arrange gave it earlier.
    if (Fit != FitTo::None) room[Fit == FitTo::Width ? 0 : 1] = INFINITY;
    const TypeOrder order{
        Value, Font, Size, MinSize > 0 ? MinSize : Size * DefaultShrink, room, SharesOf(Align).Centre(), Wrap, Rich};
    // Colours, Outline and Revealed are not part of the order, so changing them does not set the
    // type again.
    if (order != Ordered) Set = SetType(Ordered = order);
    return Set;
}

std::string Text::PlainText() {
    std::u32string characters;
    for (const Glyph& glyph : Typeset().Glyphs) characters += glyph.Character;
    return EncodeUtf8(characters);
}

bool Text::Overflows() {
    return Typeset().Overflows;
}

Vec2 Text::PenAt(size_t index) {
    const Paragraph& paragraph = Typeset();
    // An index past the last glyph gives the paragraph's end. Ordered.Align is current because
    // Typeset has just run.
    return Frame().Area().At(Ordered.Align) +
           (index < paragraph.Glyphs.size() ? paragraph.Glyphs[index].Pen : paragraph.End);
}

bool Text::Arrange() {
    if (Fit == FitTo::None) return false;
    const int axis = Fit == FitTo::Width ? 0 : 1;
    Vec2 extent = Frame().Extent();
    extent[axis] = Typeset().Extent[axis];
    return Resize(Frame(), extent);
}

void Text::Paint(Painter& painter) {
    const Paragraph& paragraph = Typeset();
    const Vec2 origin = Frame().Area().At(Ordered.Align);
    const float pixels = paragraph.Size * painter.PixelsPerUnit();
    const int raster = RasterSize(pixels);
    // Within half a pixel of its raster size, type is drawn pixel for pixel, which is sharpest.
    const float unitsPerPixel = raster == engine::RoundToInt(pixels) ? 1 / painter.PixelsPerUnit()
                                                                     : paragraph.Size / static_cast<float>(raster);
    const auto glyphs = std::span(paragraph.Glyphs).first(std::min<size_t>(Revealed, paragraph.Glyphs.size()));

    const auto pass = [&](int outline) {
        for (const Glyph& glyph : glyphs) {
            // Spaces and control characters paint nothing, but still count towards Revealed.
            if (glyph.Character <= U' ') continue;
            // The colour's alpha is applied on the next line, to outline and tinted glyphs as
            // well, so it is set to 1 here to avoid counting twice.
            engine::Color color = outline > 0 ? OutlineColor : glyph.Tint.value_or(Color.WithAlpha(1));
            color.A *= Color.A;
            PaintGlyph(painter, GlyphPicture(Font, glyph.Character, raster, outline), origin + glyph.Pen, unitsPerPixel,
                       color);
        }
    };
    // Outlines go down for all the glyphs first, so that none covers a neighbour's face.
    if (Outline > 0) pass(std::max(1, engine::RoundToInt(Outline / unitsPerPixel)));
    pass(0);
}

}  // namespace ui
