#include "engine/physics/capsule_contacts.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btAabbUtil2.h>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace physics {
namespace {

constexpr btScalar Tiny = 1e-9f;
/// Metres apart below which a capsule's axis counts as touching the triangle, so that the way out is worked out from
/// the overlap rather than from a direction between two points that are nearly the same.
constexpr btScalar Touching = 1e-4f;

struct Triangle {
    std::array<btVector3, 3> Corner;
    btVector3 Normal;  ///< Unit length; either side may face the capsule.
};

struct Segment {
    btVector3 From, To;
};

struct ClosestPair {
    btVector3 OnSegment, OnTriangle;
    btScalar Distance2 = std::numeric_limits<btScalar>::max();

    void Consider(const btVector3& onSegment, const btVector3& onTriangle) {
        const btScalar distance2 = onSegment.distance2(onTriangle);
        if (distance2 < Distance2) *this = {onSegment, onTriangle, distance2};
    }
};

/// The point of the triangle nearest to `point`, found from the region of the triangle's plane that it lies over.
btVector3 NearestOnTriangle(const Triangle& triangle, const btVector3& point) {
    const auto& [a, b, c] = triangle.Corner;
    const btVector3 ab = b - a, ac = c - a, ap = point - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = point - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = point - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

/// The nearest points of two segments: the first on `p`, the second on `q`.
std::pair<btVector3, btVector3> NearestBetweenSegments(const Segment& p, const Segment& q) {
    const btVector3 d1 = p.To - p.From, d2 = q.To - q.From, r = p.From - q.From;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    const btScalar c = d1.dot(r), b = d1.dot(d2), denominator = a * e - b * b;
    btScalar s = denominator > Tiny ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
    btScalar t = e > Tiny ? (b * s + f) / e : 0;
    if (t < 0 || t > 1) {
        t = btClamped(t, btScalar(0), btScalar(1));
        s = a > Tiny ? btClamped((t * b - c) / a, btScalar(0), btScalar(1)) : 0;
    }
    return {p.From + d1 * s, q.From + d2 * t};
}

/// Where the segment passes through the triangle, if it does.
std::optional<btVector3> Piercing(const Segment& axis, const Triangle& triangle) {
    const btScalar from = triangle.Normal.dot(axis.From - triangle.Corner[0]);
    const btScalar to = triangle.Normal.dot(axis.To - triangle.Corner[0]);
    if ((from > 0 && to > 0) || (from < 0 && to < 0) || from == to) return {};
    const btVector3 crossing = axis.From.lerp(axis.To, from / (from - to));
    if (NearestOnTriangle(triangle, crossing).distance2(crossing) > Tiny) return {};
    return crossing;
}

ClosestPair Closest(const Segment& axis, const Triangle& triangle) {
    ClosestPair pair;
    if (const auto crossing = Piercing(axis, triangle)) {
        pair.Consider(*crossing, *crossing);
        return pair;
    }
    // Apart, the nearest points are an end of the segment and the triangle, or the segment and an edge.
    pair.Consider(axis.From, NearestOnTriangle(triangle, axis.From));
    pair.Consider(axis.To, NearestOnTriangle(triangle, axis.To));
    for (int edge = 0; edge < 3; ++edge) {
        const auto [onAxis, onEdge] =
            NearestBetweenSegments(axis, {triangle.Corner[edge], triangle.Corner[(edge + 1) % 3]});
        pair.Consider(onAxis, onEdge);
    }
    return pair;
}

struct Contact {
    btVector3 Normal;  ///< On the triangle, towards the capsule.
    btVector3 OnTriangle;
    btScalar Depth;  ///< Negative where they overlap.
};

/// The least move of a capsule, whose axis touches or passes through the triangle, that parts the two. It lies along
/// one of the directions in which the faces of the two shapes' difference look: the triangle's normal, and the axis
/// crossed with each edge. The others tried cover an axis lying in the triangle's plane.
Contact WayOut(const Segment& axis, btScalar radius, const Triangle& triangle, const btVector3& touch) {
    const btVector3 along = axis.To - axis.From;
    struct Direction {
        btVector3 Way;
        int Edge = -1;  ///< The edge that the axis crosses, for a direction across both.
    };
    std::array<Direction, 8> directions;
    int count = 0;
    const auto consider = [&](const btVector3& way, int edge = -1) {
        const btScalar length2 = way.length2();
        if (length2 > Tiny) directions[count++] = {way / btSqrt(length2), edge};
    };
    consider(triangle.Normal);
    consider(triangle.Normal.cross(along));
    for (int edge = 0; edge < 3; ++edge) {
        const btVector3 side = triangle.Corner[(edge + 1) % 3] - triangle.Corner[edge];
        consider(along.cross(side), edge);
        consider(triangle.Normal.cross(side));
    }

    Contact best{triangle.Normal, touch, -std::numeric_limits<btScalar>::max()};
    int bestEdge = -1;
    for (int i = 0; i < count; ++i) {
        const btVector3& way = directions[i].Way;
        const btScalar from = way.dot(axis.From), to = way.dot(axis.To);
        const btScalar capsuleLow = btMin(from, to) - radius, capsuleHigh = btMax(from, to) + radius;
        btScalar triangleLow = way.dot(triangle.Corner[0]), triangleHigh = triangleLow;
        for (int corner = 1; corner < 3; ++corner) {
            const btScalar height = way.dot(triangle.Corner[corner]);
            triangleLow = btMin(triangleLow, height), triangleHigh = btMax(triangleHigh, height);
        }
        const btScalar up = triangleHigh - capsuleLow, down = capsuleHigh - triangleLow;
        const btScalar overlap = btMin(up, down);
        if (-overlap <= best.Depth) continue;
        best.Normal = up <= down ? way : -way;
        best.Depth = -overlap;
        bestEdge = directions[i].Edge;
    }

    // Where the two meet: across an edge, the nearest points of the axis and that edge; otherwise the deepest point of
    // the capsule, and the triangle's side of the overlap just beyond it.
    if (bestEdge >= 0) {
        const Segment edge{triangle.Corner[bestEdge], triangle.Corner[(bestEdge + 1) % 3]};
        best.OnTriangle = NearestBetweenSegments(axis, edge).second;
        return best;
    }
    const btScalar from = best.Normal.dot(axis.From), to = best.Normal.dot(axis.To);
    const btVector3 deepest = btFabs(from - to) < Touching ? touch : from < to ? axis.From : axis.To;
    best.OnTriangle = deepest - best.Normal * (radius + best.Depth);
    return best;
}

std::optional<Contact> Find(const Segment& axis, btScalar radius, const Triangle& triangle, btScalar reach) {
    const ClosestPair pair = Closest(axis, triangle);
    if (pair.Distance2 >= (radius + reach) * (radius + reach)) return {};
    const btScalar distance = btSqrt(pair.Distance2);
    if (distance < Touching) return WayOut(axis, radius, triangle, pair.OnSegment);
    return Contact{(pair.OnSegment - pair.OnTriangle) / distance, pair.OnTriangle, distance - radius};
}

using Corners = std::array<btVector3, 3>;

/// The triangles of a mesh near a capsule, in the mesh's own space.
struct Neighbourhood {
    btVector3 Low{0, 0, 0}, High{0, 0, 0};  ///< The box that they were gathered from.
    std::vector<Corners> Triangles;
    /// The same in the world, for the mesh's pose `PlacedAt`, with the index of each; those with no area are left out.
    /// Scenery keeps its pose, so they are placed once for each gathering rather than at every step.
    std::vector<std::pair<int, Triangle>> InWorld;
    std::optional<btTransform> PlacedAt;

    bool Holds(const btVector3& low, const btVector3& high) const {
        return Low.x() <= low.x() && Low.y() <= low.y() && Low.z() <= low.z() && high.x() <= High.x() &&
               high.y() <= High.y() && high.z() <= High.z();
    }
};

struct TriangleGatherer final : btTriangleCallback {
    explicit TriangleGatherer(Neighbourhood& into) : Into(into) {}

    void processTriangle(btVector3* corners, int, int) override {
        // The mesh's tree gives whatever shares one of its boxes, which may be more than the box asked for meets.
        if (TestTriangleAgainstAabb2(corners, Into.Low, Into.High))
            Into.Triangles.push_back({corners[0], corners[1], corners[2]});
    }

    Neighbourhood& Into;
};

class CapsuleMeshContacts final : public btActivatingCollisionAlgorithm {
public:
    CapsuleMeshContacts(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
                        const btCollisionObjectWrapper* second, bool meshFirst)
        : btActivatingCollisionAlgorithm(info, first, second), MeshFirst(meshFirst) {
        const auto [capsule, mesh] = Order(first, second);
        Manifold = m_dispatcher->getNewManifold(capsule->getCollisionObject(), mesh->getCollisionObject());
    }

    ~CapsuleMeshContacts() override { m_dispatcher->releaseManifold(Manifold); }

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        const auto [capsuleWrap, meshWrap] = Order(first, second);
        const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleWrap->getCollisionShape());
        const auto& mesh = static_cast<const btConcaveShape&>(*meshWrap->getCollisionShape());
        result->setPersistentManifold(Manifold);

        btVector3 half(0, 0, 0);
        half[capsule.getUpAxis()] = capsule.getHalfHeight();
        const btTransform& capsulePose = capsuleWrap->getWorldTransform();
        const Segment axis{capsulePose(-half), capsulePose(half)};

        // A mesh's margin rounds its triangles as the radius rounds the capsule's axis.
        const btScalar margin = mesh.getMargin();
        const btScalar radius = capsule.getRadius() + margin;
        const btScalar reach = Manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
        btVector3 low, high;
        capsule.getAabb(meshWrap->getWorldTransform().inverseTimes(capsulePose), low, high);
        const btScalar slack = margin + result->m_closestPointDistanceThreshold;
        low -= btVector3(slack, slack, slack);
        high += btVector3(slack, slack, slack);

        Gather(mesh, low, high);
        Place(meshWrap->getWorldTransform());
        for (const auto& [index, triangle] : Nearby.InWorld) {
            if (!TestTriangleAgainstAabb2(Nearby.Triangles[index].data(), low, high)) continue;
            if (const auto contact = Find(axis, radius, triangle, reach)) {
                // The normal and point are those on the mesh, as the manifold, capsule first, expects them.
                result->addContactPoint(contact->Normal, contact->OnTriangle, contact->Depth);
            }
        }
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // Fast bodies are kept out of the scenery by the world's swept tests instead.
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(Manifold); }

private:
    /// Metres by which the triangles are gathered beyond the capsule's box. A limb at rest, or nearly, then finds
    /// them without searching the mesh's tree every step; the triangles met, and their order, stay the same.
    static constexpr btScalar GatheringSlack = 0.1f;

    std::pair<const btCollisionObjectWrapper*, const btCollisionObjectWrapper*> Order(
        const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second) const {
        return MeshFirst ? std::pair(second, first) : std::pair(first, second);
    }

    void Gather(const btConcaveShape& mesh, const btVector3& low, const btVector3& high) {
        if (Gathered && Nearby.Holds(low, high)) return;
        Gathered = true;
        Nearby.Low = low - btVector3(GatheringSlack, GatheringSlack, GatheringSlack);
        Nearby.High = high + btVector3(GatheringSlack, GatheringSlack, GatheringSlack);
        Nearby.Triangles.clear();
        Nearby.PlacedAt.reset();
        TriangleGatherer gatherer(Nearby);
        mesh.processAllTriangles(&gatherer, Nearby.Low, Nearby.High);
    }

    void Place(const btTransform& meshPose) {
        if (Nearby.PlacedAt == meshPose) return;
        Nearby.PlacedAt = meshPose;
        Nearby.InWorld.clear();
        for (int index = 0; index < std::ssize(Nearby.Triangles); ++index) {
            Triangle triangle;
            for (int i = 0; i < 3; ++i) triangle.Corner[i] = meshPose(Nearby.Triangles[index][i]);
            const btVector3 normal =
                (triangle.Corner[1] - triangle.Corner[0]).cross(triangle.Corner[2] - triangle.Corner[0]);
            if (normal.length2() < Tiny * Tiny) continue;
            triangle.Normal = normal.normalized();
            Nearby.InWorld.emplace_back(index, triangle);
        }
    }

    bool MeshFirst;
    btPersistentManifold* Manifold;
    bool Gathered = false;
    Neighbourhood Nearby;
};

struct CreateCapsuleMeshContacts final : btCollisionAlgorithmCreateFunc {
    explicit CreateCapsuleMeshContacts(bool meshFirst) { m_swapped = meshFirst; }

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* first,
                                                   const btCollisionObjectWrapper* second) override {
        // The dispatcher's own pool is sized for the library's algorithms; it frees this one from the heap.
        void* memory = btAlignedAlloc(sizeof(CapsuleMeshContacts), alignof(CapsuleMeshContacts));
        return new (memory) CapsuleMeshContacts(info, first, second, m_swapped);
    }
};

}  // namespace

void FindCapsuleMeshContactsDirectly(btCollisionDispatcher& dispatcher) {
    static CreateCapsuleMeshContacts capsuleFirst(false), meshFirst(true);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &capsuleFirst);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &meshFirst);
}

}  // namespace physics
