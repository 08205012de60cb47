#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace anim {

/// How one foot, paw or hand steps in a gait. While it is down it moves back at exactly the gait's speed.
struct Footfall {
    struct Placement {
        engine::Vec3 Position;
        float Pitch;
    };

    /// `cycle` is the share of the gait's cycle, and `stride` the metres that one cycle covers.
    Placement At(float cycle, float stride) const;

    engine::Vec3 at;     ///< The ankle, half-way through its time on the ground.
    float lands = 0;     ///< The share of the cycle at which it comes down.
    float down = 0.6f;   ///< The share of the cycle that it stays down.
    float lift = 0.08f;  ///< Metres.
    float out = 0;       ///< Metres that it swings sideways.
    float heel = 0;      ///< Degrees of toes up as it lands.
    float push = 0;      ///< Degrees of heel up as it leaves.
    float toe = 0.14f;   ///< Metres from the ankle to the ball, about which the heel rises.
    FIELDS(at, lands, down, lift, out, heel, push, toe)
};

}  // namespace anim
