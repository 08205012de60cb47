#pragma once

#include <vector>

#include "engine/ui/rect.h"

namespace ui {

/// Sets its own size, or its children's places, during layout. An object has at most one.
class Arranger : public Element {
public:
    /// True when it has changed a size.
    virtual bool Arrange() { return false; }

protected:
    static bool Resize(Rect& rect, Vec2 extent);
};

/// Places the active children that have a Rect, in their order.
class List : public Arranger {
public:
    Vec2 Spacing;
    Margins Padding;
    Anchor Align = Anchor::Center;
    bool Fit = false;  ///< It takes the length of its content.

protected:
    std::vector<Rect*> Items() const;
    bool ArrangeAlong(int axis, bool stretch);
    /// Takes that length if it is to fit, and gives where content of that size lies.
    Box Seat(Vec2 content, int axis, bool& resized);

private:
    FIELDS(Spacing, Padding, Align, Fit)
};

class Row : public List {
public:
    bool Stretch = false;  ///< Children take its height.
    bool Arrange() override { return ArrangeAlong(0, Stretch); }
    FIELDS(Stretch)
};

class Column : public List {
public:
    bool Stretch = false;  ///< Children take its width.
    bool Arrange() override { return ArrangeAlong(1, Stretch); }
    FIELDS(Stretch)
};

/// Equal cells, filled row by row, or column by column when Rows is given.
class Grid : public List {
public:
    Vec2 Cell{100};
    int Columns = 0;  ///< 0 for as many as fit.
    int Rows = 0;
    /// With as many columns as fit, the cells widen so that their columns fill the width, leaving no strip.
    bool Stretch = false;
    bool Arrange() override;
    FIELDS(Cell, Columns, Rows, Stretch)
};

}  // namespace ui
