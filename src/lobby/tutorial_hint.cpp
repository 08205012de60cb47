/*
 * Frames the active copies each frame with a ring and keeps a speech bubble next to them; with
 * nothing marked, the ring is hidden and the bubble rests at the bottom centre.
 */
#include "engine/ui/queries.h"
#include "engine/ui/rect.h"

namespace {

constexpr float RingMargin = 10;
constexpr float BubbleGap = 32;

/// Puts a ring round the copies of a tutorial step, and its bubble beside them, toward the middle of the screen.
class TutorialHint : public ui::Element {
    void LateUpdate() override {
        const std::optional<ui::Box> marked = MarkedArea();
        Ring->Owner().SetActive(marked.has_value());
        const ui::Box screen = Frame().Area();
        // Half the bubble plus the gap, which also keeps it 32 from the screen's edges in the
        // clamp below.
        const engine::Vec2 half = Bubble->Extent() / 2.f + BubbleGap;
        engine::Vec2 place{0, screen.Min.y};
        if (marked) {
            Ring->SetExtent(marked->Size() + 2 * RingMargin);
            Ring->SetPosition(marked->Centre());
            // An area in the upper half gets its bubble below: with a lower edge at 200 and a
            // bubble 100 high, the centre lands at 200 - 82 = 118.
            place = {marked->Centre().x, marked->Centre().y > 0 ? marked->Min.y - half.y : marked->Max.y + half.y};
        }
        Bubble->SetPosition(glm::clamp(place, screen.Min + half, screen.Max - half));
    }

    std::optional<ui::Box> MarkedArea() const {
        std::optional<ui::Box> area;
        for (engine::Object* copy : Copies->Children()) {
            if (!copy->IsActive()) continue;
            const ui::Box pixels = ui::ScreenBounds(*copy);
            const ui::Box box{Owner().ToLocal({pixels.Min, 0}), Owner().ToLocal({pixels.Max, 0})};
            area = area ? ui::Box{glm::min(area->Min, box.Min), glm::max(area->Max, box.Max)} : box;
        }
        return area;
    }

    engine::Handle<engine::Object> Copies;
    engine::Handle<ui::Rect> Ring, Bubble;
    FIELDS(Copies, Ring, Bubble)
};

REGISTER_COMPONENT(TutorialHint)

}  // namespace
