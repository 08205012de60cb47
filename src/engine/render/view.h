#pragma once

#include "engine/core/math.h"
#include "engine/render/model.h"

namespace render {

/// A point of view, for one pass of drawing.
struct View {
    /// `worldToEye` is left-handed, as the world is: the eye looks along +z.
    View(const engine::Mat4& worldToEye, const engine::Mat4& projection);

    /// False only when the sphere or box is certainly out of sight.
    bool Sees(engine::Vec3 centre, float radius) const;
    bool Sees(const Bounds& box) const;

    engine::Mat4 WorldToClip;
    engine::Vec3 Eye, Right, Up, Forward;

private:
    std::array<engine::Vec4, 6> Planes;  ///< Facing inward.
};

}  // namespace render
