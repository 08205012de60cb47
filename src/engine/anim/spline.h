#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace anim {

/// What a distance beyond either end of a spline means.
ENUM(EndRule, Loop, Reverse, Stop)

/// A smooth path through points, measured by distance.
///
///     Spline: {Points: [[0, 0, 0], [0, 2, 3], [0, 0, 6]]}
class Spline : public engine::Component {
public:
    /// At least two, in the object's own space. Distances are in that space too; positions are given in the world.
    std::vector<engine::Vec3> Points;

    float Length() const;
    /// With `Stop`, any distance from Length() on gives exactly LastPoint().
    engine::Vec3 PointAt(float distance, EndRule rule = EndRule::Stop) const;
    /// Looks along the path.
    engine::Quat RotationAt(float distance, EndRule rule = EndRule::Stop) const;
    engine::Vec3 LastPoint() const { return Owner().ToWorld(Points.back()); }

    void OnFieldsChanged() override { Vertices.clear(); }

private:
    struct Vertex {
        engine::Vec3 Position;
        float Distance;
    };

    void OnLoad(const engine::Node& source) override;
    const std::vector<Vertex>& Measured() const;
    float Within(float distance, EndRule rule) const;
    /// The far end of the straight piece on which that distance lies.
    const Vertex* PieceEnd(float distance) const;

    mutable std::vector<Vertex> Vertices;
    FIELDS(Points)
};

/// Carries its object along a spline. With no speed, a clip can drive `Distance`.
class SplineFollower : public engine::Component {
public:
    engine::Handle<Spline> Path;
    float Speed = 1;
    float Distance = 0;
    EndRule AtEnd = EndRule::Stop;
    bool Turns = true;  ///< To face along the path.

    void OnFieldsChanged() override { Place(); }

private:
    void Update() override;
    void Place();

    FIELDS(Path, Speed, Distance, AtEnd, Turns)
};

}  // namespace anim
