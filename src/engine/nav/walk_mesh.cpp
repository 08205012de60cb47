/*
 * Turns world triangles into a Detour mesh of one tile and answers which walkable point lies
 * nearest to a place. `WalkMesh::Bake` asks the bake cache for the tile's bytes; `Baker` makes
 * them by running Recast's stages in order, and `IsMeshData` decides whether given bytes may be
 * used. Detour then gets its own copy and links the polygons, and those links are flooded to label
 * islands. Comparing labels tells whether one point can be walked to from another, without
 * searching for a path.
 */
#include "engine/nav/walk_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/bake_cache.h"

namespace nav {
namespace {

using engine::Vec3;

constexpr float CellSize = 0.2f;
constexpr float CellHeight = 0.05f;
constexpr float MaxSlopeDegrees = 45;
constexpr float MinIslandArea =
    12;  ///< Square metres. Drops the tops of cars and crates, where a walker would be stuck.
constexpr float MergedRegionArea = 40;
constexpr float MaxEdgeLength = 8;
constexpr float MaxEdgeErrorCells = 1.3f;
constexpr float DetailSampleDistance = 2;
constexpr float DetailHeightError = 0.1f;
constexpr unsigned short WalkableFlag = 1;
constexpr int QueryNodes = 256;
// Reach to either side of the point, so the box searched is 8 metres along each axis.
constexpr Vec3 SearchExtents{4, 4, 4};

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Rounds up, so that a body is not taken for smaller than it is: a radius of 0.35 metres makes 2
// cells of 0.2.
int Cells(float metres, float cell) {
    return static_cast<int>(std::ceil(metres / cell));
}
int AreaCells(float squareMetres) {
    return Cells(squareMetres, CellSize * CellSize);
}

/// Carries one bake from triangles through voxels to polygons.
class Baker {
public:
    Baker(std::span<const Vec3> corners, const BakeSettings& settings)
        : Corners(corners),
          Settings(settings),
          Height(Cells(settings.AgentHeight, CellHeight)),
          Climb(Cells(settings.StepHeight, CellHeight)) {}

    /// The data of Detour's mesh, which owns it once given to it; empty when there is no walkable ground.
    std::vector<std::byte> Run() {
        if (!FitBounds() || !Voxelize() || !Polygonize()) return {};
        return Export();
    }

private:
    bool FitBounds() {
        Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const Vec3& corner : Corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        Min = glm::max(low, Settings.Min);
        Max = glm::min(high + Vec3(0, Settings.AgentHeight, 0), Settings.Max);
        // Heights round up to a cell's top. With the grid a hair above round heights, level ground keeps its height.
        constexpr float hair = 0.002f;
        // With the lowest ground at 0, `Min.y` becomes -0.098. That ground lies 1.96 cells above
        // it and rounds up to 2 cells, which is a height of 0.002; without the hair, a rounding
        // error could lift it a whole cell.
        Min.y = (std::floor(Min.y / CellHeight) - 2) * CellHeight + hair;
        return glm::all(glm::lessThan(Min, Max));
    }

    /// Either winding counts as facing up: an underside is covered by its own solid anyway.
    std::vector<unsigned char> WalkableAreas() const {
        const float minUp = std::cos(glm::radians(MaxSlopeDegrees));
        std::vector<unsigned char> areas;
        for (size_t i = 0; i < Corners.size(); i += 3) {
            const Vec3 normal = glm::cross(Corners[i + 1] - Corners[i], Corners[i + 2] - Corners[i]);
            // Scaling the limit by the normal's length saves normalizing it, and a triangle
            // without area compares 0 with 0 and stays unwalkable.
            areas.push_back(std::abs(normal.y) > minUp * glm::length(normal) ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
        return areas;
    }

    bool Voxelize() {
        int width = 0, depth = 0;
        rcCalcGridSize(&Min.x, &Max.x, CellSize, &width, &depth);
        Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        const std::vector<unsigned char> areas = WalkableAreas();
        if (!rcCreateHeightfield(&Context, *solid, width, depth, &Min.x, &Max.x, CellSize, CellHeight) ||
            !rcRasterizeTriangles(&Context, &Corners[0].x, areas.data(), static_cast<int>(areas.size()), *solid, Climb))
            return false;
        // The order matters: this filter makes low steps walkable again, which would undo the work
        // of the ledge filter if it ran later. With a step height of 0.45 metres, `Climb` is 9
        // cells.
        rcFilterLowHangingWalkableObstacles(&Context, Climb, *solid);
        rcFilterLedgeSpans(&Context, Height, Climb, *solid);
        rcFilterWalkableLowHeightSpans(&Context, Height, *solid);
        // Walkable cells are worn back from walls and edges by the agent's radius, so that paths
        // can treat the agent as a point.
        return rcBuildCompactHeightfield(&Context, Height, Climb, *solid, *Open) &&
               rcErodeWalkableArea(&Context, Cells(Settings.AgentRadius, CellSize), *Open);
    }

    bool Polygonize() {
        Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
        // Regions grow from the distance field, so it has to be there first. Areas are counted
        // after the wearing back: a lone platform of 4 by 4 metres keeps at most about 3.2 by 3.2,
        // or 10.24, and is dropped for being under 12.
        return rcBuildDistanceField(&Context, *Open) &&
               rcBuildRegions(&Context, *Open, 0, AreaCells(MinIslandArea), AreaCells(MergedRegionArea)) &&
               rcBuildContours(&Context, *Open, MaxEdgeErrorCells, Cells(MaxEdgeLength, CellSize), *contours) &&
               rcBuildPolyMesh(&Context, *contours, DT_VERTS_PER_POLYGON, *Polygons) && Polygons->npolys > 0 &&
               rcBuildPolyMeshDetail(&Context, *Polygons, *Open, DetailSampleDistance, DetailHeightError, *Detail);
    }

    std::vector<std::byte> Export() {
        // Detour's default filter passes over polygons without flags, so queries would find
        // nothing if these stayed zero.
        std::fill_n(Polygons->flags, Polygons->npolys, WalkableFlag);
        dtNavMeshCreateParams params{};
        params.verts = Polygons->verts;
        params.vertCount = Polygons->nverts;
        params.polys = Polygons->polys;
        params.polyAreas = Polygons->areas;
        params.polyFlags = Polygons->flags;
        params.polyCount = Polygons->npolys;
        params.nvp = Polygons->nvp;
        params.detailMeshes = Detail->meshes;
        params.detailVerts = Detail->verts;
        params.detailVertsCount = Detail->nverts;
        params.detailTris = Detail->tris;
        params.detailTriCount = Detail->ntris;
        params.walkableHeight = Settings.AgentHeight;
        params.walkableRadius = Settings.AgentRadius;
        params.walkableClimb = Settings.StepHeight;
        rcVcopy(params.bmin, Polygons->bmin);
        rcVcopy(params.bmax, Polygons->bmax);
        // The polygon vertices are whole cells counted from `bmin`, and these sizes turn them back
        // into metres.
        params.cs = CellSize;
        params.ch = CellHeight;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) return {};
        const auto* bytes = reinterpret_cast<const std::byte*>(data);
        std::vector<std::byte> result(bytes, bytes + size);
        dtFree(data);
        return result;
    }

    std::span<const Vec3> Corners;
    BakeSettings Settings;
    int Height, Climb;  ///< In cells.
    Vec3 Min{}, Max{};
    rcContext Context{false};
    Owned<rcCompactHeightfield> Open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> Polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> Detail{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

/// The parts of a tile, laid end to end after its header as Detour lays them, each of a count that the header gives.
class TileParts {
public:
    TileParts(std::span<const std::byte> data, const dtMeshHeader& header) : Data(data), At(Align(sizeof header)) {}

    /// The next part, of `count` times `each` items; empty, and the layout spoilt, when the data cannot hold them.
    template <class T>
    std::vector<T> Take(int count, size_t each = 1) {
        const size_t wanted = size_t(std::max(count, 0)) * each;
        // Dividing the bytes left, rather than multiplying the count, keeps the comparison from
        // overflowing. After a failure `At` stays put and `IsSound` stays false, so the caller can
        // go on taking parts and ask `IsWhole` once at the end.
        if (count < 0 || wanted > (Data.size() - At) / sizeof(T)) {
            IsSound = false;
            return {};
        }
        std::vector<T> items(wanted);
        // The data pointer of an empty vector may be null, which `memcpy` does not allow even for
        // no bytes.
        if (!items.empty()) std::memcpy(static_cast<void*>(items.data()), Data.data() + At, items.size() * sizeof(T));
        At += Align(items.size() * sizeof(T));
        return items;
    }

    /// Every part was there, and nothing follows them.
    bool IsWhole() const { return IsSound && At == Data.size(); }

private:
    static size_t Align(size_t size) { return (size + 3) & ~size_t(3); }

    std::span<const std::byte> Data;
    size_t At;
    bool IsSound = true;
};

/// Far beyond any scene, and near enough that Detour's squares of distances stay finite.
constexpr float Farthest = 1e6f;

bool AreNear(std::span<const float> values) {
    // NaN fails as well, since it does not compare as less than or equal to anything.
    return std::ranges::all_of(values, [](float value) { return std::abs(value) <= Farthest; });
}

/// Baked data that Detour may take for its own tile. Detour reads a tile by the counts of its header and follows its
/// indices unchecked, and an entry of the bake cache may have been made by anyone: every count must fit the bytes, and
/// every index what it points into, or the tile is made anew.
bool IsMeshData(std::span<const std::byte> data) {
    dtMeshHeader header;
    if (data.size() < sizeof header) return false;
    std::memcpy(&header, data.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    const float bounds[] = {header.walkableHeight, header.walkableRadius, header.walkableClimb, header.bmin[0],
                            header.bmin[1], header.bmin[2], header.bmax[0], header.bmax[1], header.bmax[2],
                            header.bvQuantFactor};
    // The one tile of a scene, at least a cell across: Detour finds a point's place in it by its size.
    if (!AreNear(bounds) || !(header.bmax[0] - header.bmin[0] >= CellSize) ||
        !(header.bmax[2] - header.bmin[2] >= CellSize) || !(header.bmin[1] <= header.bmax[1]) || header.x != 0 ||
        header.y != 0 || header.layer != 0 || header.polyCount >= 1 << 20 || header.offMeshBase < 0 ||
        header.offMeshBase > header.polyCount || header.polyCount - header.offMeshBase != header.offMeshConCount) {
        return false;
    }

    TileParts parts(data, header);
    // The order of these calls is the layout: each part starts where the last one ended, so even a
    // part whose items go unused has to be taken.
    const std::vector<float> vertices = parts.Take<float>(header.vertCount, 3);
    const std::vector<dtPoly> polygons = parts.Take<dtPoly>(header.polyCount);
    parts.Take<dtLink>(header.maxLinkCount);  // Detour writes them itself.
    const std::vector<dtPolyDetail> details = parts.Take<dtPolyDetail>(header.detailMeshCount);
    const std::vector<float> detailVertices = parts.Take<float>(header.detailVertCount, 3);
    const std::vector<unsigned char> detailTriangles = parts.Take<unsigned char>(header.detailTriCount, 4);
    const std::vector<dtBVNode> boxes = parts.Take<dtBVNode>(header.bvNodeCount);
    const std::vector<dtOffMeshConnection> connections = parts.Take<dtOffMeshConnection>(header.offMeshConCount);
    // Polygons store vertex numbers in 16 bits. Detour ends its list of free links by writing to
    // the last link, so there must be at least one.
    if (header.vertCount > 0xffff || header.maxLinkCount < 1 || !parts.IsWhole() || !AreNear(vertices) ||
        !AreNear(detailVertices)) {
        return false;
    }

    for (size_t index = 0; index < polygons.size(); ++index) {
        const dtPoly& polygon = polygons[index];
        const bool isConnection = polygon.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        // Connections fill the end of the list: with 10 polygons and a base of 8, numbers 8 and 9
        // have to be connections, and no others may be.
        if (isConnection != (int(index) >= header.offMeshBase) || polygon.vertCount > DT_VERTS_PER_POLYGON ||
            polygon.vertCount < (isConnection ? 2 : 3)) {
            return false;
        }
        for (int corner = 0; corner < polygon.vertCount; ++corner) {
            const unsigned short neighbour = polygon.neis[corner];
            if (polygon.verts[corner] >= header.vertCount) return false;
            // Neighbours inside the tile are stored one above their index, with 0 for none, so
            // with 10 polygons the value 10 is valid and names the last.
            if (!(neighbour & DT_EXT_LINK) && neighbour > header.polyCount) return false;
        }
        if (isConnection) continue;
        if (index >= details.size()) return false;
        const dtPolyDetail& detail = details[index];
        if (size_t(detail.vertBase) + detail.vertCount > size_t(header.detailVertCount) ||
            size_t(detail.triBase) + detail.triCount > size_t(header.detailTriCount)) {
            return false;
        }
        // Detour finds the nearest point of a polygon among the edges of its triangles, which must have three corners.
        if (detail.triCount == 0) return false;
        for (size_t triangle = detail.triBase; triangle < size_t(detail.triBase) + detail.triCount; ++triangle) {
            const unsigned char* corners = &detailTriangles[triangle * 4];
            // Corners below the polygon's own vertex count name those vertices, and the rest its
            // detail vertices: with 5 and 3, corners run from 0 to 7. The fourth byte of a
            // triangle holds flags and is no index.
            const int count = polygon.vertCount + detail.vertCount;
            if (corners[0] >= count || corners[1] >= count || corners[2] >= count || corners[0] == corners[1] ||
                corners[1] == corners[2] || corners[0] == corners[2]) {
                return false;
            }
        }
    }
    for (size_t node = 0; node < boxes.size(); ++node) {
        const int index = boxes[node].i;
        // A leaf holds its polygon's index; a negative number tells how many nodes to skip when
        // the box is missed. From node 6 of 10, -4 leads just past the end, where the search
        // stops, and -5 is refused. Widening before the sign is turned keeps the lowest int from
        // overflowing.
        if (index >= header.polyCount || (index < 0 && size_t(-int64_t(index)) > boxes.size() - node)) return false;
    }
    return std::ranges::all_of(connections, [&](const dtOffMeshConnection& connection) {
        return connection.poly < polygons.size() && AreNear(connection.pos) && std::abs(connection.rad) <= Farthest;
    });
}

}  // namespace

std::unique_ptr<WalkMesh> WalkMesh::Bake(std::span<const Vec3> corners, const BakeSettings& settings) {
    if (corners.empty()) return nullptr;
    engine::bakes::Key inputs;
    inputs.Add(corners).Add(settings);
    const std::vector<std::byte> data = engine::bakes::Cached(
        "walk", inputs, [&] { return Baker(corners, settings).Run(); },
        IsMeshData);
    if (data.empty()) return nullptr;
    auto result = std::make_unique<WalkMesh>();
    // The tile flag below makes the mesh free this buffer with `dtFree`, so it has to come from
    // `dtAlloc`.
    auto* owned = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
    std::memcpy(owned, data.data(), data.size());
    if (!dtStatusSucceed(result->Mesh.init(owned, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(owned);  // Refused before it was taken.
        return nullptr;
    }
    // The query keeps a pointer to `Mesh`, so the object must stay at this address for as long as
    // it is used.
    result->Query.init(&result->Mesh, QueryNodes);
    result->FindIslands();
    return result;
}

// Floods outwards from each polygon not yet labelled, and uses that polygon's index as the
// island's number. If 0, 1 and 2 are joined and 3 stands alone, the labels are 0, 0, 0 and 3. It
// needs the links that `Mesh.init` makes.
void WalkMesh::FindIslands() {
    constexpr int unvisited = -1;
    const dtMeshTile& tile = Tile();
    Islands.assign(tile.header->polyCount, unvisited);
    for (int seed = 0; seed < tile.header->polyCount; ++seed) {
        std::vector<unsigned> open{static_cast<unsigned>(seed)};
        while (!open.empty()) {
            const unsigned index = open.back();
            open.pop_back();
            if (Islands[index] != unvisited) continue;
            Islands[index] = seed;
            for (unsigned link = tile.polys[index].firstLink; link != DT_NULL_LINK; link = tile.links[link].next)
                open.push_back(Mesh.decodePolyIdPoly(tile.links[link].ref));
        }
    }
}

std::optional<MeshPoint> WalkMesh::Nearest(Vec3 position) const {
    if (LastNearest && std::memcmp(&LastNearest->Position, &position, sizeof position) == 0) return LastNearest->Point;
    MeshPoint point;
    Query.findNearestPoly(&position.x, &SearchExtents.x, &Filter, &point.Polygon, &point.Position.x);
    // A miss is kept as well, so asking again about the same place off the mesh costs no search.
    LastNearest = {position, point.Polygon ? std::optional(point) : std::nullopt};
    return LastNearest->Point;
}

MeshPoint WalkMesh::NearestReachable(dtPolyRef start, Vec3 target) const {
    const int island = IslandOf(start);
    // Enough when the polygon nearest to the target is on the same island. Otherwise, as with a
    // target outside the search box, every polygon of the island is measured, however far it is.
    if (const auto near = Nearest(target); near && IslandOf(near->Polygon) == island) return *near;

    MeshPoint best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const dtPolyRef base = Mesh.getPolyRefBase(&Tile());
    for (unsigned index = 0; index < Islands.size(); ++index) {
        if (Islands[index] != island) continue;
        MeshPoint candidate{base | index};
        Query.closestPointOnPoly(candidate.Polygon, &target.x, &candidate.Position.x, nullptr);
        // On a tie, as along an edge that two polygons share, the lower index is kept.
        if (const float distance = glm::distance(candidate.Position, target); distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace nav
