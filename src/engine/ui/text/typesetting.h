#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/box.h"
#include "engine/ui/text/font.h"

namespace ui {

/// All that decides where a text's characters go.
struct TypeOrder {
    std::string Text;
    Font Face = Font::Body;
    float Size = 0;
    float MinSize = 0;
    Vec2 Room;
    Vec2 Align;
    bool Wrap = true;
    bool Rich = true;

    bool operator==(const TypeOrder&) const = default;
};

struct Glyph {
    char32_t Character;
    std::optional<engine::Color> Tint;
    Vec2 Pen;  ///< On the baseline, from the point of the room that the text is aligned to.
};

struct Paragraph {
    std::vector<Glyph> Glyphs;  ///< Blanks and line feeds too.
    Vec2 End;                   ///< The pen after the last.
    float Size = 0;
    Vec2 Extent;
    bool Overflows = false;
};

Paragraph SetType(const TypeOrder& order);

}  // namespace ui
