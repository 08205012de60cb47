#pragma once

// Internal to the navigation module: game code uses agent.h and surface.h.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace nav {

/// What the mesh is baked for: the region it covers and the body that walks it.
struct BakeSettings {
    engine::Vec3 Min{}, Max{};
    float AgentRadius = 0, AgentHeight = 0, StepHeight = 0;
};

struct MeshPoint {
    dtPolyRef Polygon = 0;
    engine::Vec3 Position{};
};

/// The walkable ground of a scene.
class WalkMesh {
public:
    /// Bakes from world-space triangles, three corners each. Empty when they hold no walkable ground.
    static std::unique_ptr<WalkMesh> Bake(std::span<const engine::Vec3> corners, const BakeSettings& settings);

    /// The closest point of the mesh within a few metres. A crowd chasing one player asks this for the same point again
    /// and again, so the last answer is kept: the mesh never changes under a query.
    std::optional<MeshPoint> Nearest(engine::Vec3 position) const;
    /// The point closest to `target` among those that can be walked to from `start`.
    MeshPoint NearestReachable(dtPolyRef start, engine::Vec3 target) const;

    dtNavMesh& Detour() { return Mesh; }

private:
    void FindIslands();
    int IslandOf(dtPolyRef polygon) const { return Islands[Mesh.decodePolyIdPoly(polygon)]; }
    const dtMeshTile& Tile() const { return *Mesh.getTile(0); }

    dtNavMesh Mesh;
    dtNavMeshQuery Query;
    dtQueryFilter Filter;
    std::vector<int> Islands;  ///< By polygon index; polygons of one island are joined by a path.

    struct Answer {
        engine::Vec3 Position;
        std::optional<MeshPoint> Point;
    };
    mutable std::optional<Answer> LastNearest;  ///< Matched bit for bit, so that -0 and NaN ask afresh.
};

}  // namespace nav
