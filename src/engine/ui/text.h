#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text/typesetting.h"

namespace ui {

ENUM(FitTo, None, Width, Height)

/// A label. It wraps at its rectangle's width and shrinks, as far as MinSize, until it fits.
class Text : public Graphic {
public:
    void SetText(std::string text) { Value = std::move(text); }
    const std::string& GetText() const { return Value; }

    /// What is seen, without tags.
    std::string PlainText();
    /// Even at its smallest it does not fit.
    bool Overflows();
    /// The baseline point before the nth character, in its own space.
    Vec2 PenAt(size_t index);

    bool Arrange() override;
    void Paint(Painter& painter) override;

    std::string Value;
    float Size = 32;
    float MinSize = 0;  ///< 0 for two thirds of Size.
    ui::Font Font = ui::Font::Body;
    Anchor Align = Anchor::Center;
    bool Wrap = true;
    bool Rich = true;  ///< Obeys <color=#rrggbb> and </color>. Switch it off for what players write.
    float Outline = 0;
    engine::Color OutlineColor{0, 0, 0, 0.85f};
    FitTo Fit = FitTo::None;  ///< Its rectangle takes the text's width or height.
    int Revealed = -1;        ///< Shows only so many characters, already in their final places; -1 for all.

private:
    const Paragraph& Typeset();

    TypeOrder Ordered;
    Paragraph Set;

    FIELDS(Value, Size, MinSize, Font, Align, Wrap, Rich, Outline, OutlineColor, Fit, Revealed)
};

}  // namespace ui
