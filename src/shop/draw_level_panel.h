#pragma once

#include "data/enums/shop.h"
#include "engine/scene/component.h"

class Localizer;
class SliderValue;

/// A draw's level and the way to the next. It hides itself for a draw that has only one level.
class DrawLevelPanel : public engine::Component {
public:
    /// Shows the level that a counter of `condition` reaches, and gives it.
    int SetDrawLvInfo(eDrawSystemType type, int condition);

private:
    engine::Handle<Localizer> DrawLvText;
    engine::Handle<SliderValue> DrawLvSlider;
    FIELDS(DrawLvText, DrawLvSlider)
};
