#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

/// Turns a mouse and keys into the touches that the game sees. Positions are pixels from the bottom left.
class DesktopControls {
public:
    void MoveMouse(Vec2 position, Vec2 motion);
    void SetButton(bool down);
    void SetKey(const std::string& key, bool down);
    /// Forgets all that is held, as when the focus is lost.
    void ReleaseAll();

    /// Before each frame, after the reports above.
    void Update();

    bool IsCaptured() const { return Captured; }

private:
    struct AimFinger {
        int Id;
        Vec2 Travel;  ///< Since it was set down.
        float IdleSeconds = 0;
    };

    void DragAim();
    void SetAimDown();
    void LiftAim();
    void LiftKey(const std::string& key);
    int NewFingerId();

    bool Captured = false;
    Vec2 Pointer;
    Vec2 UnspentMotion;
    std::optional<int> PointerFinger;
    std::optional<AimFinger> Aim;
    std::map<std::string, std::optional<int>> HeldKeys;  ///< With the finger that each has put down.
    int LastFingerId = 0;
};

}  // namespace engine
