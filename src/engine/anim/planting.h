#pragma once

#include <vector>

#include "engine/anim/rig.h"

namespace anim {

/// Holds a rig's feet where they came down. A clip that blends into another, or a body that turns on the spot, would
/// otherwise drag them over the ground. A foot that is pulled too far from its place steps anew, and one that its
/// clip lifts or sinks is let go, in either case over a short step rather than at once.
class Planter {
public:
    Planter(const ClipSet& set, const Rig& body);

    /// Bends the feet of the pose that is about to show; `seconds` have passed since the last.
    void Hold(Pose& pose, float seconds);
    /// Forgets where the feet are, as after a jump to another place.
    void Release();

private:
    struct Foot {
        int Bone;
        engine::Vec3 Tip;         ///< In the bone's own space.
        bool Held = false;
        engine::Vec3 At;          ///< Where it is held, in the world.
        float StepLeft = 0;       ///< Seconds; above 0 while it steps from `StepFrom` to where its clip has it.
        float Lift = 0;           ///< Metres that the step rises.
        engine::Vec3 StepFrom;
    };

    void Step(Foot& foot, float lift);

    const Rig& Body;
    std::vector<Foot> Feet;
};

}  // namespace anim
