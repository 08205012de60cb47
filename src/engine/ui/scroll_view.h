#pragma once

#include "engine/scene/event.h"
#include "engine/ui/pointer.h"

namespace ui {

/// Slides its Content, a child that is longer than itself, under a finger or the wheel. Give it a Clip too.
class ScrollView : public Control {
public:
    /// 0 at the start (left or top) and 1 at the end; 0 when all fits.
    float Progress();
    void SetProgress(float progress);
    /// Scrolls just far enough to show a part of the content.
    void Reveal(engine::Object& part);

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { Speed = 0; }
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd() override { Held = false; }
    bool OnWheel(float notches) override;

    engine::Handle<Rect> Content;
    bool Horizontal = false;
    engine::OptionalHandle<Rect> Thumb;  ///< Stretched over the share of its parent that is in view.
    engine::Event<float> OnScroll;

private:
    void OnDisable() override;
    void LateUpdate() override;
    int Axis() const { return Horizontal ? 0 : 1; }
    float Range() const;
    /// How far the content's start lies before the view's.
    float Offset() const;
    void SetOffset(float offset);
    void PlaceThumb();

    float Speed = 0;
    bool Held = false;

    FIELDS(Content, Horizontal, Thumb, OnScroll)
};

/// Makes each scroll view above the object reveal it.
void ScrollIntoView(engine::Object& object);

}  // namespace ui
