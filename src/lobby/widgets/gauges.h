#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

/// A grade as up to five stars: gold ones for grades 1 to 5, then orange ones in the same places.
class GradeDisplay : public ui::Element {
public:
    void SetData(int grade, int max);

    engine::Handle<ui::Gauge> GradeSlider;
    FIELDS(GradeSlider)
};

/// A progress bar with its figures.
class SliderValue : public engine::Component {
public:
    void SetData(float current, const std::string& text);
    void SetExpData(int current, int max);
    /// The bar moves to `value` while the digits run.
    void SetAni(float value, const std::string& text, float duration);
    /// Counts up to `current`. A new `max` is a level-up: the bar fills, empties and goes on.
    void SetExpAni(int current, int max, float duration);

    ui::Image& ProgBarImg() const { return *ProgBar->Bar; }

    engine::Handle<ui::Gauge> ProgBar;
    engine::Handle<ui::Text> ProgText;

private:
    anim::Tween Count(int from, int to, int max, float duration);
    void ShowExp(float current, int max);

    int curValue = 0;
    int maxValue = 0;

    FIELDS(ProgBar, ProgText)
};
