/*
 * Draws a sprite, or a plain, rounded or outlined rectangle, partly filled and shaded as asked.
 * Paint takes the sprite or the shape path; each fetches a picture suited to the painter's pixels
 * per unit and hands it to a Brush. The brush draws it in one piece, in nine or as a fan, and all
 * of these take their corners from CornerAt, so that colours and picture coordinates agree where
 * pieces meet.
 */
#include "engine/ui/image.h"

#include <numbers>

#include "engine/core/log.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/paint/pictures.h"

namespace ui {

REGISTER_COMPONENT(Image, Graphic)

namespace {

const Box Whole{{0, 0}, {1, 1}};

/// Draws pieces of one picture for an image, cut to its fill and shaded by its gradient.
class Brush {
public:
    Brush(Painter& painter, const Image& image, const Region& picture, const Box& area)
        : Target(painter), Look(image), Picture(picture), Area(area) {}

    /// `shares` says which part of the picture goes into `box`.
    void Piece(const Box& box, const Box& shares) const {
        const Box shown = box.Within(Filled());
        if (shown.IsEmpty()) return;
        std::array<Painter::Corner, 4> corners;
        for (int i = 0; i < 4; ++i) {
            const Vec2 point = shown.At({i == 1 || i == 2, i >= 2});
            // The share is measured in the uncut box, so a partial fill crops the picture instead
            // of squeezing it: if only the left half of the box is shown, its right corners take
            // share 0.5, not 1.
            corners[i] = CornerAt(point, shares.At((point - box.Min) / box.Size()));
        }
        Target.Polygon(Picture, corners, Look.Additive);
    }

    /// Nine pieces, of which the corners keep their shape.
    void Sliced(float rim, Vec2 rimShare, bool hollow) const {
        // A rim wider than half the area would make opposite corners overlap, so it stops at the
        // middle.
        const Vec2 inset = glm::min(Vec2(rim), Area.Size() / 2.f);
        const Vec2 stops[] = {Area.Min, Area.Min + inset, Area.Max - inset, Area.Max};
        const Vec2 shares[] = {Vec2(0), rimShare, 1.f - rimShare, Vec2(1)};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const auto cell = [&](const Vec2* at) {
                    return Box{{at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y}};
                };
                // An outline has nothing in its middle, so that piece is left out.
                if (!hollow || row != 1 || column != 1) Piece(cell(stops), cell(shares));
            }
        }
    }

    /// A fan from the centre, an eighth of a turn at a time so that it meets the corners.
    void Swept() const {
        const auto rim = [&](float turns) {
            const float angle = 2 * std::numbers::pi_v<float> * turns;
            const Vec2 toward(std::sin(angle), std::cos(angle));
            // Dividing by the larger component pushes the direction out to the edge of the unit
            // square. An eighth of a turn points to (0.71, 0.71) and gives share (1, 1), the top
            // right corner.
            const Vec2 share = 0.5f + toward / (2 * std::max(std::abs(toward.x), std::abs(toward.y)));
            return CornerAt(Area.At(share), share);
        };
        const float end = engine::Clamp01(Look.Fill);
        // The last wedge is cut at the fill: 0.3 gives wedges ending at 0.125, 0.25 and 0.3, and 0
        // gives none.
        for (float from = 0; from < end; from += 0.125f) {
            const Painter::Corner wedge[] = {CornerAt(Area.Centre(), Vec2(0.5f)), rim(from),
                                             rim(std::min(from + 0.125f, end))};
            Target.Polygon(Picture, wedge, Look.Additive);
        }
    }

private:
    Box Filled() const {
        Box shares = Whole;
        const int axis = Look.From == FillFrom::Left || Look.From == FillFrom::Right ? 0 : 1;
        if (Look.From == FillFrom::Left || Look.From == FillFrom::Bottom) {
            shares.Max[axis] = Look.Fill;
        } else {
            // Growing from the far side moves the near edge: from the right, a fill of 0.25 shows
            // shares 0.75 to 1.
            shares.Min[axis] = 1 - Look.Fill;
        }
        return {Area.At(shares.Min), Area.At(shares.Max)};
    }

    Painter::Corner CornerAt(Vec2 point, Vec2 share) const {
        const Vec2 place = (point - Area.Min) / Area.Size();
        // Without a gradient both ends are Color, so the blend is flat. Its place is measured over
        // the whole area, so a changing fill does not shift the shades.
        const engine::Color far = Look.Gradient.value_or(Look.Color);
        return {point, Picture.Uv.At(share), engine::Lerp(Look.Color, far, Look.Sideways ? place.x : 1 - place.y)};
    }

    Painter& Target;
    const Image& Look;
    const Region& Picture;
    Box Area;
};

void PaintShape(Painter& painter, const Image& image, Box area) {
    area = {painter.Snap(area.Min), painter.Snap(area.Max)};
    const float scale = painter.PixelsPerUnit();
    // Border and radius are in whole pixels from here on. A thin border still gets one pixel.
    const int border = image.Border > 0 ? std::max(1, engine::RoundToInt(image.Border * scale)) : 0;
    const float roundest = std::min(area.Size().x, area.Size().y) / 2;
    // The radius stops at half the shorter side: for 100 by 40 units at scale 2, a Radius of 30
    // becomes 20 units, or 40 pixels. An outline needs a radius above its border even when Radius
    // is 0.
    const int radius = std::max(static_cast<int>(std::clamp(image.Radius, 0.f, std::max(roundest, 0.f)) * scale),
                                border > 0 ? border + 1 : 0);
    const Brush brush(painter, image, RoundedPicture(radius, border), area);

    if (image.From == FillFrom::Radial) return brush.Swept();
    if (radius == 0) return brush.Piece(area, Whole);
    // Shares of 0.5 give each corner a quarter of the picture, and the pieces between them stretch
    // its centre lines.
    brush.Sliced((static_cast<float>(radius) + 1) / scale, Vec2(0.5f), border > 0);
}

void PaintSprite(Painter& painter, const Image& image, Box area) {
    const Vec2 natural = NaturalSize(image.Sprite), stretch = area.Size() / natural;
    if (image.Slice > 0) {
        const Brush brush(painter, image, SpritePicture(image.Sprite, painter.PixelsPerUnit()), area);
        return brush.Sliced(image.Slice, image.Slice / natural, false);
    }

    // A sprite of 100 by 50 in an area of 200 by 200 has stretch (2, 4). Contain takes 2 and draws
    // 200 by 100; Cover takes 4 and draws 400 by 200, cut to the area. With Stretch the factor
    // affects only the picture that is fetched.
    const float scale =
        image.Scale == Scaling::Contain ? std::min(stretch.x, stretch.y) : std::max(stretch.x, stretch.y);
    const Vec2 half = image.Scale == Scaling::Stretch ? area.Size() / 2.f : natural * scale / 2.f;
    const Box drawn{area.Centre() - half, area.Centre() + half};
    const Brush brush(painter, image, SpritePicture(image.Sprite, scale * painter.PixelsPerUnit()), drawn.Within(area));
    image.From == FillFrom::Radial ? brush.Swept() : brush.Piece(drawn, Whole);
}

}  // namespace

void Image::SetSprite(ui::Sprite sprite) {
    if (sprite && !sprite.Exists()) {
        engine::LogError("{}: there is no sprite '{}'", Owner().Path(), sprite.Name);
        sprite = {};
    }
    Sprite = std::move(sprite);
    // Tells an image whose sprite was cleared here, which draws nothing, from one that was never
    // given any, which draws a shape.
    Emptied = !Sprite;
}

void Image::Paint(Painter& painter) {
    const Box area = Frame().Area();
    // A transparent Color is no reason to stop when there is a gradient, since its other end may
    // be visible.
    if (area.IsEmpty() || (Color.A <= 0 && !Gradient)) return;
    if (Sprite) {
        PaintSprite(painter, *this, area);
    } else if (!Emptied) {
        PaintShape(painter, *this, area);
    }
}

}  // namespace ui
