/*
 * Drives the star row and the progress bar with its figures. SliderValue either sets bar and text
 * at once or animates them, and its public setters first kill the tweens tied to the object, since
 * an older one would write over the new values. SetExpData and SetExpAni share curValue and
 * maxValue, from which the next count starts.
 */
#include "lobby/widgets/gauges.h"

#include "engine/core/text_format.h"

REGISTER_COMPONENT(GradeDisplay)
REGISTER_COMPONENT(SliderValue)

namespace {

constexpr int StarPlaces = 5;
constexpr float StarWidth = 22;
constexpr engine::Color GoldStar = engine::Color::FromBytes(249, 200, 83);
constexpr engine::Color OrangeStar = engine::Color::FromBytes(255, 105, 30);

}  // namespace

void GradeDisplay::SetData(int grade, int max) {
    const bool isOrange = grade > StarPlaces;
    // The width follows the reachable grades: a maximum of 3 gives 3 * 22 = 66, and anything from
    // 5 up gives 110.
    Frame().SetExtent({static_cast<float>(std::min(max, StarPlaces)) * StarWidth, Frame().Extent().y});
    // The row always holds five stars, and this rectangle crops it to those that the grades can reach.
    GradeSlider->Max = StarPlaces;
    GradeSlider->Bar->Color = isOrange ? OrangeStar : GoldStar;
    // Orange grades start again from one star: grade 7 gives (7 - 1) % 5 + 1 = 2, and grade 10
    // gives 5.
    GradeSlider->SetValue(static_cast<float>(isOrange ? (grade - 1) % StarPlaces + 1 : grade));
}

void SliderValue::SetData(float current, const std::string& text) {
    anim::KillTweens(this);
    ProgBar->SetValue(current);
    ProgText->SetText(text);
}

void SliderValue::SetExpData(int current, int max) {
    anim::KillTweens(this);
    curValue = current;
    maxValue = max;
    ShowExp(static_cast<float>(current), max);
}

void SliderValue::ShowExp(float current, int max) {
    // A count that has passed its goal reads as the goal: "30/30", never "65/30".
    if (max > 0) current = std::min(current, static_cast<float>(max));
    // A goal of 0 shows an empty bar instead of dividing by zero.
    ProgBar->SetValue(max > 0 ? current / static_cast<float>(max) : 0);
    ProgText->SetText(engine::Format("{0}/{1}", static_cast<int>(current), max));
}

void SliderValue::SetAni(float value, const std::string& text, float duration) {
    anim::KillTweens(this);
    anim::Value(this, ProgBar->Value(), value, duration, [this](float share) {
        ProgBar->SetValue(share);
    }).Eased(anim::Ease::Linear);
    anim::RollDigits(this, text, duration, [this](const std::string& rolled) { ProgText->SetText(rolled); });
}

// Kills no tweens itself, because SetExpAni builds two of these for one sequence; the caller
// clears old ones first.
anim::Tween SliderValue::Count(int from, int to, int max, float duration) {
    return anim::Value(this, static_cast<float>(from), static_cast<float>(to), duration,
                       [this, max](float count) { ShowExp(count, max); })
        .Eased(anim::Ease::Linear);
}

void SliderValue::SetExpAni(int current, int max, float duration) {
    anim::KillTweens(this);
    // The new figures are stored before the animation has run, so a call that interrupts it counts
    // from the last target, not from the number on screen.
    const int from = std::exchange(curValue, current), oldMax = std::exchange(maxValue, max);
    // One run is enough if the goal is the same or there was none before.
    if (oldMax == max || oldMax == 0) {
        Count(from, current, max, duration);
        return;
    }
    const auto rest = static_cast<float>(std::max(max - from, 1));
    const float filling = rest / (static_cast<float>(current) + rest) * duration;
    anim::Sequence(this, {Count(from, oldMax, oldMax, filling), Count(0, current, max, duration - filling)});
}
