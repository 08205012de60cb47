#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/object.h"

class GAMEPLAY_Script;
class PLAYER_Script;

namespace kdtool {

/// Plays whichever battle is running as a fair player would: one thumb drags to aim, at a human pace and with a
/// little tremor, and the other presses the HUD's buttons. It reads the battle but changes nothing in it.
class AutoPlayer {
public:
    /// Before each frame.
    void Act();
    void LiftFingers();

    /// Without this it only pages through dialogue.
    bool Fights = true;

private:
    struct Target {
        engine::Handle<engine::Object> Object;
        engine::Vec3 Point;
        float Urgency = 0;  ///< The lowest is shot first.
    };

    void Fight(GAMEPLAY_Script& director, PLAYER_Script& player);
    std::optional<Target> ChooseTarget(GAMEPLAY_Script& director, PLAYER_Script& player) const;
    /// Returns the degrees that are still to turn.
    float AimAt(const PLAYER_Script& player, engine::Vec3 point, float sensitivity);
    void LiftAimFinger();
    void HoldFire(bool hold);
    void UseButtons(const PLAYER_Script& player, bool hasTarget, bool reloads);
    bool TapIfReachable(std::string_view button);

    engine::Handle<engine::Object> Followed;
    std::optional<engine::Vec2> AimFinger;
    bool Firing = false;
    float Clock = 0;
    float NextTap = 0;
    float ReactsAt = 0;
};

}  // namespace kdtool
