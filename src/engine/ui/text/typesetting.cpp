/*
 * Turns a text into glyphs with pen positions. SetType parses the tags away once, then breaks the
 * glyphs into lines at ever smaller sizes until they fit or the smallest size is reached, and
 * positions them only for the size it settles on. Lines hold glyph indices and widths in multiples
 * of the size, so a new size changes only the limit given to Break.
 */
#include "engine/ui/text/typesetting.h"

#include "engine/ui/text/utf8.h"

namespace ui {
namespace {

constexpr float ShrinkStep = 0.95f;
// Keeps float rounding from breaking or shrinking a text that just fills its room.
constexpr float Slack = 0.5f;

struct Line {
    // End is excluded. The blank or line feed that ends a line belongs to it.
    size_t First, End;
    float Width;  ///< In multiples of the size, without the blank that ends it.
};

std::vector<Glyph> Parse(const TypeOrder& order) {
    constexpr std::u32string_view Opening = U"<color=", Closing = U"</color>";
    const std::u32string decoded = DecodeUtf8(order.Text);
    std::vector<Glyph> glyphs;
    // The untinted bottom entry is never popped, so back() is valid even after a surplus closing
    // tag.
    std::vector<std::optional<engine::Color>> tints{std::nullopt};
    for (std::u32string_view rest = decoded; !rest.empty();) {
        // An opening tag without its bracket is shown as ordinary characters.
        const size_t end = order.Rich && rest.starts_with(Opening) ? rest.find(U'>') : rest.npos;
        if (end != rest.npos) {
            tints.push_back(engine::Color::Parse(EncodeUtf8(rest.substr(Opening.size(), end - Opening.size()))));
            rest.remove_prefix(end + 1);
        } else if (order.Rich && rest.starts_with(Closing)) {
            if (tints.size() > 1) tints.pop_back();
            rest.remove_prefix(Closing.size());
        } else {
            glyphs.push_back({rest[0], tints.back()});
            rest.remove_prefix(1);
        }
    }
    return glyphs;
}

/// Breaks at blanks, and inside a word only when `splitWords`.
std::vector<Line> Break(const std::vector<Glyph>& glyphs, Font face, float limit, bool splitWords) {
    std::vector<Line> lines;
    for (size_t first = 0; first < glyphs.size();) {
        Line line{first, first, 0};
        std::optional<Line> atBlank;
        while (line.End < glyphs.size()) {
            const char32_t character = glyphs[line.End].Character;
            // Noted before the width test, so a blank that itself crosses the limit can end the
            // line. With advances of 0.5 and a limit of 2, "ab cd" breaks at d, goes back to {0,
            // 3, 1.0} and resumes at c.
            if (character == U' ') atBlank = Line{first, line.End + 1, line.Width};
            const float width = line.Width + (character == U'\n' ? 0 : Advance(face, character));
            // A line takes at least one glyph, or the outer loop would not advance. An unsplit
            // word may exceed the limit, which SetType sees as overflow.
            if (width > limit && line.End > first && (atBlank || splitWords)) {
                line = atBlank.value_or(line);
                break;
            }
            line = {first, line.End + 1, width};
            if (character == U'\n') break;
        }
        first = lines.emplace_back(line).End;
    }
    return lines;
}

/// The last line needs no leading.
Vec2 ExtentOf(const std::vector<Line>& lines, Font face, float size) {
    // Three Body lines at size 20 are (2 * 1.3 + 1) * 20 = 72 high.
    Vec2 extent(0, lines.empty() ? 0 : static_cast<float>(lines.size() - 1) * LineHeight(face) + 1);
    for (const Line& line : lines) extent.x = std::max(extent.x, line.Width);
    return extent * size;
}

void Position(Paragraph& paragraph, const std::vector<Line>& lines, const TypeOrder& order) {
    const float size = paragraph.Size;
    // An empty text counts as one line high, so End still gets a baseline.
    const float top = std::max(paragraph.Extent.y, size) * (1 - order.Align.y);
    // Capitals sit in the middle of their line, so a label looks centred on a button.
    float baseline = top - size * (1 + CapitalHeight(order.Face)) / 2;
    paragraph.End = {0, baseline};
    for (const Line& line : lines) {
        // Each line is shifted by its own width, so lines align separately.
        Vec2 pen(-line.Width * size * order.Align.x, baseline);
        for (size_t i = line.First; i < line.End; ++i) {
            paragraph.Glyphs[i].Pen = pen;
            pen.x += Advance(order.Face, paragraph.Glyphs[i].Character) * size;
        }
        paragraph.End = pen;
        baseline -= LineHeight(order.Face) * size;
    }
}

}  // namespace

Paragraph SetType(const TypeOrder& order) {
    Paragraph paragraph{Parse(order)};
    for (float size = order.Size;; size = std::max(size * ShrinkStep, order.MinSize)) {
        // Words are split only at the smallest size. From 32 with a minimum of 30, the tries are
        // 32, 30.4 and 30.
        const bool isLastTry = size <= order.MinSize;
        const float limit = order.Wrap ? (order.Room.x + Slack) / size : INFINITY;
        const std::vector<Line> lines = Break(paragraph.Glyphs, order.Face, limit, isLastTry);
        paragraph.Size = size;
        paragraph.Extent = ExtentOf(lines, order.Face, size);
        // A single line is judged by width alone.
        paragraph.Overflows = paragraph.Extent.x > order.Room.x + Slack ||
                              (lines.size() > 1 && paragraph.Extent.y > order.Room.y + Slack);
        if (paragraph.Overflows && !isLastTry) continue;
        Position(paragraph, lines, order);
        return paragraph;
    }
}

}  // namespace ui
