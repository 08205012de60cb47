/*
 * Slides Content along one axis. Drags, the wheel, SetProgress, Reveal and coasting all go through
 * SetOffset, which keeps the offset between 0 and Range. A drag leaves its Speed behind for
 * LateUpdate to coast on, and Held stops that coasting while the drag lasts.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/queries.h"

namespace ui {

REGISTER_COMPONENT(ScrollView)

namespace {

constexpr float WheelStep = 120;
constexpr float SpeedKeptPerSecond = 0.03f;
constexpr float StillSpeed = 10;

}  // namespace

float ScrollView::Range() const {
    return std::max(0.f, (Content->Extent() - Frame().Extent())[Axis()]);
}

// Measured from the left, or from the top with y pointing up: content whose top is at 180 in a
// view whose top is at 150 gives 30.
float ScrollView::Offset() const {
    const Box view = Frame().Area(), content = Content->Area();
    const Vec2 place = Content->Owner().LocalPosition();
    return Horizontal ? view.Min.x - place.x - content.Min.x : place.y + content.Max.y - view.Max.y;
}

void ScrollView::SetOffset(float offset) {
    Vec2 move;
    move[Axis()] = (std::clamp(offset, 0.f, Range()) - Offset()) * (Horizontal ? -1.f : 1.f);
    // LateUpdate calls this even at rest, so tiny moves are dropped to keep OnScroll quiet.
    if (std::abs(move[Axis()]) < 0.01f) return;
    Content->SetPosition(Content->Position() + move);
    OnScroll(Progress());
}

float ScrollView::Progress() {
    return engine::InverseLerp(0, Range(), Offset());
}

void ScrollView::SetProgress(float progress) {
    UpdateLayout(Owner());
    Speed = 0;
    SetOffset(progress * Range());
}

void ScrollView::Reveal(engine::Object& part) {
    UpdateLayout(Owner());
    const Box view = ScreenBounds(Owner()), wanted = ScreenBounds(part);
    const float scale = Owner().Scale()[Axis()];
    // In screen pixels, hence the division by scale. A part 60 pixels below the view gives -60,
    // which at scale 2 adds 30 to a vertical offset.
    const float beyond =
        std::max(0.f, (wanted.Max - view.Max)[Axis()]) + std::min(0.f, (wanted.Min - view.Min)[Axis()]);
    Speed = 0;
    if (scale != 0) SetOffset(Offset() + beyond / scale * (Horizontal ? 1.f : -1.f));
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float move = (Horizontal ? -event.Delta.x : event.Delta.y) / Owner().Scale()[Axis()];
    Held = true;
    // Moves 40% of the way to the newest speed, which evens out jerky frames.
    Speed = engine::Lerp(Speed, move / engine::Time::RealDelta(), 0.4f);
    SetOffset(Offset() + move);
}

bool ScrollView::OnWheel(float notches) {
    Speed = 0;
    SetOffset(Offset() - notches * WheelStep);
    return Range() > 0;
}

void ScrollView::OnDisable() {
    Speed = 0;
    Held = false;
}

void ScrollView::LateUpdate() {
    const float seconds = engine::Time::RealDelta();
    if (!Held) {
        Speed = std::abs(Speed) < StillSpeed ? 0 : Speed * std::pow(SpeedKeptPerSecond, seconds);
        SetOffset(Offset() + Speed * seconds);
    }
    if (Thumb) PlaceThumb();
}

void ScrollView::PlaceThumb() {
    Thumb->Owner().SetActive(Range() > 0);
    if (Range() == 0) return;
    // Content 500 long in a view of 300 has a Range of 200, so 0.6 is shown; halfway along, the
    // thumb spans 0.2 to 0.8.
    const float shown = 1 - Range() / Content->Extent()[Axis()];
    Thumb->AnchorMin[Axis()] = (Horizontal ? Progress() : 1 - Progress()) * (1 - shown);
    Thumb->AnchorMax[Axis()] = Thumb->AnchorMin[Axis()] + shown;
}

void ScrollIntoView(engine::Object& object) {
    for (auto above = object.Parent(); above; above = above->Parent()) {
        const auto view = above->Get<ScrollView>();
        if (view && object.IsWithin(view->Content->Owner())) view->Reveal(object);
    }
}

}  // namespace ui
