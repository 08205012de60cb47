/*
 * Sizes and places the children of rows, columns and grids. Each arrangement collects its Items,
 * works out how long their content is, lets Seat fit the list and align that content, and then
 * sets every child's size and corner. The result says whether any size changed, which tells the
 * layout walk to place the subtree again.
 */
#include "engine/ui/layout.h"

namespace ui {

REGISTER_COMPONENT(Row, List)
REGISTER_COMPONENT(Column, List)
REGISTER_COMPONENT(Grid, List)

bool Arranger::Resize(Rect& rect, Vec2 extent) {
    constexpr float Unseen = 0.01f;
    // Without this tolerance, rounding differences would count as changes and cause needless
    // second passes.
    if (glm::distance(rect.Extent(), extent) < Unseen) return false;
    rect.SetExtent(extent);
    return true;
}

std::vector<Rect*> List::Items() const {
    std::vector<Rect*> items;
    for (engine::Object* child : Owner().Children()) {
        Rect* rect = child->IsActiveSelf() ? child->Get<Rect>().Get() : nullptr;
        if (!rect || rect->Free) continue;
        // A size that hung from this list's would chase it.
        const Vec2 extent = rect->Extent();
        // Both anchors become one point, and the extent read beforehand is kept as a plain Size.
        if (std::exchange(rect->AnchorMax, rect->AnchorMin) != rect->AnchorMin) rect->Size = extent;
        items.push_back(rect);
    }
    return items;
}

Box List::Seat(Vec2 content, int axis, bool& resized) {
    if (Fit) {
        Vec2 extent = Frame().Extent();
        extent[axis] = content[axis] + Padding.Total()[axis];
        resized |= Resize(Frame(), extent);
    }
    // Read after the fit, so that the room already has its new length. With an alignment share of
    // 0.5, content of 200 in a room of 300 starts 50 in.
    const Box room = Padding.Inside(Frame().Area());
    const Vec2 corner = room.Min + (room.Size() - content) * SharesOf(Align).Centre();
    return {corner, corner + content};
}

bool List::ArrangeAlong(int axis, bool stretch) {
    const int cross = 1 - axis;
    const std::vector<Rect*> items = Items();
    const Vec2 room = Padding.Inside(Frame().Area()).Size();

    float length = Spacing[axis] * std::max(0.f, static_cast<float>(items.size()) - 1), growth = 0;
    for (const Rect* item : items) {
        growth += item->Grow;
        if (item->Grow == 0) length += item->Size[axis];
    }
    // Growing children share what the fixed ones leave. In a room of 500 with spacing 10, two
    // fixed children of 100 and two with Grow 1 and 3 make length 230 and spare 270, split into
    // 67.5 and 202.5.
    const float spare = growth > 0 ? std::max(0.f, room[axis] - length) : 0;

    bool resized = false;
    Vec2 content = room;
    content[axis] = length + spare;
    const Box seat = Seat(content, axis, resized);
    float covered = 0;
    for (Rect* item : items) {
        Vec2 extent = item->Size;
        if (item->Grow > 0) extent[axis] = spare * item->Grow / growth;
        if (stretch) extent[cross] = room[cross];
        resized |= Resize(*item, extent);

        Vec2 corner = seat.Min + (room - extent) * SharesOf(Align).Centre();
        // Rows run from the left. Columns run down from the top, and as y points up, the child's
        // own height is taken off to reach its lower corner.
        corner[axis] = axis == 0 ? seat.Min.x + covered : seat.Max.y - covered - extent.y;
        item->SetCorner(corner);
        covered += extent[axis] + Spacing[axis];
    }
    return resized;
}

bool Grid::Arrange() {
    const std::vector<Rect*> items = Items();
    const int count = static_cast<int>(items.size());
    const float width = Padding.Inside(Frame().Area()).Size().x;
    // The last cell needs no spacing after it, so one is added to the width: 320 with cells of 100
    // and spacing 10 gives 330.5 / 110, hence 3. The extra half unit forgives a width that is just
    // short.
    const int fitting = static_cast<int>((width + Spacing.x + 0.5f) / (Cell.x + Spacing.x));
    const int perLine = Rows > 0 ? Rows : Columns > 0 ? Columns : std::max(fitting, 1);
    Vec2 cell = Cell;
    if (Stretch && Rows == 0 && Columns == 0) {
        cell.x = std::max(Cell.x, (width - Spacing.x * static_cast<float>(perLine - 1)) / static_cast<float>(perLine));
    }
    const Vec2 pitch = cell + Spacing;
    const auto oriented = [&](int along, int lines) { return Rows > 0 ? Vec2(lines, along) : Vec2(along, lines); };

    bool resized = false;
    // The line count rounds up: 7 items at 3 per line take 3 lines.
    const Vec2 cells = oriented(std::min(count, perLine), (count + perLine - 1) / perLine);
    // An empty grid would otherwise have a negative size of minus one spacing. Fit sets the width
    // when Rows is given, else the height.
    const Box seat = Seat(glm::max(cells * pitch - Spacing, 0.f), Rows > 0 ? 0 : 1, resized);
    for (int i = 0; i < count; ++i) {
        const Vec2 offset = oriented(i % perLine, i / perLine) * pitch;
        resized |= Resize(*items[i], cell);
        items[i]->SetCorner({seat.Min.x + offset.x, seat.Max.y - offset.y - cell.y});
    }
    return resized;
}

}  // namespace ui
