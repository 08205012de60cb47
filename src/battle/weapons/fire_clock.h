#pragma once

#include <string_view>

namespace anim {
class ClipPlayer;
}

/// Plays a gun's fire clip, whose length is the time between shots. A clip ends somewhere inside a frame; in a burst
/// the next one starts that much ahead, so that the rate of fire does not depend on the frame rate.
class FireClock {
public:
    void Play(anim::ClipPlayer& player, std::string_view clip, float speed);

private:
    double ClipEndsAt = -1;
};
