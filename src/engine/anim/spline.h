#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace anim {

/// A smooth path through points, measured by distance.
///
///     Spline: {Points: [[0, 0, 0], [0, 2, 3], [0, 0, 6]]}
class Spline : public engine::Component {
public:
    /// At least two, in the object's own space. Distances are in that space too; positions are given in the world.
    std::vector<engine::Vec3> Points;

    float Length() const;
    /// Any distance from Length() on gives exactly LastPoint().
    engine::Vec3 PointAt(float distance) const;
    /// Looks along the path.
    engine::Quat RotationAt(float distance) const;
    engine::Vec3 LastPoint() const { return Owner().ToWorld(Points.back()); }

    void OnFieldsChanged() override { Vertices.clear(); }

private:
    struct Vertex {
        engine::Vec3 Position;
        float Distance;
    };

    void OnLoad(const engine::Node& source) override;
    const std::vector<Vertex>& Measured() const;
    /// The far end of the straight piece on which that distance lies.
    const Vertex* PieceEnd(float distance) const;

    mutable std::vector<Vertex> Vertices;
    FIELDS(Points)
};

}  // namespace anim
