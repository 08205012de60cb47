/*
 * Hands the crowd an enabled surface and answers walkable-point queries from the crowd's mesh.
 */
#include "engine/nav/surface.h"

#include "engine/nav/crowd.h"

namespace nav {

REGISTER_COMPONENT(NavSurface)

void NavSurface::OnEnable() {
    Crowd::Get().SetSurface(this);
}

void NavSurface::OnDisable() {
    // A surface enabled later may have taken over, and its mesh must stay.
    if (Crowd::Get().CurrentSurface() == this) Crowd::Get().SetSurface({});
}

std::optional<engine::Vec3> NearestWalkable(engine::Vec3 position) {
    const WalkMesh* mesh = Crowd::Get().Mesh();
    const std::optional<MeshPoint> point = mesh ? mesh->Nearest(position) : std::nullopt;
    return point ? std::optional(point->Position) : std::nullopt;
}

}  // namespace nav
