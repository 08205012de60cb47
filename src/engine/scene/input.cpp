/*
 * Turns reports that may come at any time into one state per finger per frame. The feeding calls
 * only queue; BeginFrame ages the fingers, then hands the queue to Apply, which takes what fits
 * this frame and leaves the rest.
 */
#include "engine/scene/input.h"

#include <utility>

namespace engine {

const Touch* Input::FindTouch(int id) const {
    const auto finger = std::ranges::find(Fingers, id, &Touch::Id);
    return finger == Fingers.end() ? nullptr : &*finger;
}

void Input::Press(int id, Vec2 position, bool passesUi) {
    Reports.push_back({id, TouchPhase::Began, position, {}, passesUi});
}

void Input::Move(int id, Vec2 position) {
    Reports.push_back({id, TouchPhase::Moved, position});
}

void Input::Release(int id) {
    Reports.push_back({id, TouchPhase::Ended});
}

void Input::CancelAll() {
    Reports.clear();
    for (const Touch& finger : Fingers) Reports.push_back({finger.Id, TouchPhase::Cancelled});
}

void Input::BeginFrame() {
    Current = std::exchange(Next, {});
    // A finger that is over has been shown for a frame, and must go before the reports so that its
    // id can begin again.
    std::erase_if(Fingers, [](const Touch& finger) { return finger.IsOver(); });
    for (Touch& finger : Fingers) {
        finger.Phase = TouchPhase::Stationary;
        finger.Delta = {};
    }

    // Once a report waits, later ones of that finger wait too, which keeps their order. A press, a
    // move elsewhere and a release queued together show as Began, Moved and Ended on three frames.
    std::vector<int> waiting;
    for (const Touch& report : std::exchange(Reports, {})) {
        if (!std::ranges::count(waiting, report.Id) && Apply(report)) continue;
        waiting.push_back(report.Id);
        Reports.push_back(report);
    }
}

/// False when the report must wait for another frame.
bool Input::Apply(const Touch& report) {
    const auto finger = std::ranges::find(Fingers, report.Id, &Touch::Id);
    if (finger == Fingers.end()) {
        if (report.Phase == TouchPhase::Began) Fingers.push_back(report);
        // A move or release of an unknown finger is dropped.
        return true;
    }
    if (finger->Phase == TouchPhase::Began || finger->IsOver()) return false;
    if (report.IsOver()) {
        if (finger->Phase == TouchPhase::Moved) return false;
        finger->Phase = report.Phase;
    } else if (report.Position != finger->Position) {
        finger->Phase = TouchPhase::Moved;
        finger->Delta += report.Position - finger->Position;
        finger->Position = report.Position;
    }
    return true;
}

}  // namespace engine
