#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/system.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// Positions are screen pixels from the bottom left.
struct Touch {
    int Id = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;
    Vec2 Delta;  ///< Since the last frame.
    /// The finger that a captured mouse stands for. It aims; the UI takes no notice of it.
    bool PassesUi = false;

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Cancelled; }
};

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };

/// What the player does, frame by frame. The host and the test driver feed it; what they report shows from the next
/// frame, and each finger begins and ends on frames of its own however quick the tap.
class Input : public System {
public:
    static Input& Get() { return SystemOf<Input>(); }

    struct Keys {
        bool Back = false;
        float Wheel = 0;    ///< Notches; positive is away from the player.
        std::string Typed;  ///< UTF-8; pasted text too.
        std::vector<EditKey> Edits;
    };

    // This frame

    const std::vector<Touch>& Touches() const { return Fingers; }
    const Touch* FindTouch(int id) const;
    bool BackPressed() const { return Current.Back; }
    float Wheel() const { return Current.Wheel; }
    const std::string& Typed() const { return Current.Typed; }
    const std::vector<EditKey>& Edits() const { return Current.Edits; }

    /// Where a free mouse pointer is.
    std::optional<Vec2> Hover;

    // Feeding

    void Press(int id, Vec2 position, bool passesUi = false);
    void Move(int id, Vec2 position);
    void Release(int id);
    void CancelAll();
    Keys Next;

private:
    friend class World;
    void BeginFrame();
    bool Apply(const Touch& report);

    std::vector<Touch> Fingers;
    std::deque<Touch> Reports;
    Keys Current;
};

}  // namespace engine
