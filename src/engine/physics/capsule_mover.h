#pragma once

#include "engine/scene/component.h"

namespace physics {

/// An upright capsule, standing on its object's origin, that is moved by hand and slides along scenery.
class CapsuleMover : public engine::Component {
public:
    float Radius = 0.4f;
    float Height = 1.8f;

    void Move(engine::Vec3 offset);
    /// The last move came down on ground.
    bool IsGrounded() const { return Grounded; }

private:
    bool Grounded = false;

    FIELDS(Radius, Height)
};

}  // namespace physics
