#include "engine/physics/capsule_contacts.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>

namespace {

/// A floor, a step up from it and a wall leaning over it, as a ragdoll's limbs meet them.
std::unique_ptr<btTriangleMesh> Scenery() {
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto quad = [&](btVector3 a, btVector3 b, btVector3 c, btVector3 d) {
        mesh->addTriangle(a, b, c);
        mesh->addTriangle(a, c, d);
    };
    quad({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1});
    quad({1, 0.2f, -1}, {1, 0.2f, 1}, {2, 0.2f, 1}, {2, 0.2f, -1});
    quad({-1, 0, 1}, {-1, 1.5f, 1.4f}, {1, 1.5f, 1.4f}, {1, 0, 1});
    return mesh;
}

struct Limb {
    btTransform Pose;
    btScalar Radius, HalfHeight;
};

/// A world that holds the scenery and one limb. They are added in either order, so that the mesh is the pair's first
/// object as often as its second.
class Scene {
public:
    Scene(btTriangleMesh& triangles, const Limb& limb, bool direct, bool meshFirst)
        : MeshShape(&triangles, true), CapsuleShape(limb.Radius, 2 * limb.HalfHeight) {
        if (direct) physics::FindCapsuleMeshContactsDirectly(Dispatcher);
        Mesh.setCollisionShape(&MeshShape);
        Capsule.setCollisionShape(&CapsuleShape);
        Capsule.setWorldTransform(limb.Pose);
        for (btCollisionObject* object : meshFirst ? std::array{&Mesh, &Capsule} : std::array{&Capsule, &Mesh}) {
            World.addCollisionObject(object);
        }
    }

    ~Scene() {
        for (btCollisionObject* object : {&Mesh, &Capsule}) World.removeCollisionObject(object);
    }

    /// The contact points after one more pass, with the limb at `pose`.
    std::vector<btManifoldPoint> Contacts(const btTransform& pose) {
        Capsule.setWorldTransform(pose);
        World.performDiscreteCollisionDetection();
        std::vector<btManifoldPoint> points;
        for (int i = 0; i < Dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *Dispatcher.getManifoldByIndexInternal(i);
            EXPECT_EQ(manifold.getBody0(), &Capsule);
            for (int j = 0; j < manifold.getNumContacts(); ++j) points.push_back(manifold.getContactPoint(j));
        }
        return points;
    }

private:
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
    btBvhTriangleMeshShape MeshShape;
    btCapsuleShape CapsuleShape;
    btCollisionObject Mesh, Capsule;
};

struct Tally {
    int Apart = 0, Sunk = 0, Pierced = 0;
};

void ExpectAlike(const std::vector<btManifoldPoint>& found, const std::vector<btManifoldPoint>& expected,
                 const Limb& limb, Tally& tally) {
    ASSERT_EQ(found.size(), expected.size());
    std::vector<bool> matched(found.size());
    for (const btManifoldPoint& want : expected) {
        // A manifold keeps its points in no particular order: each is matched with the most like it.
        const auto unlike = [&](const btManifoldPoint& point) {
            return point.m_positionWorldOnB.distance(want.m_positionWorldOnB) +
                   btFabs(point.getDistance() - want.getDistance()) +
                   (1 - point.m_normalWorldOnB.dot(want.m_normalWorldOnB));
        };
        size_t nearest = 0;
        float least = std::numeric_limits<float>::max();
        for (size_t i = 0; i < found.size(); ++i) {
            if (!matched[i] && unlike(found[i]) < least) nearest = i, least = unlike(found[i]);
        }
        matched[nearest] = true;
        const btManifoldPoint& got = found[nearest];
        const bool through = want.getDistance() <= -limb.Radius;
        // Where the axis passes through the triangle, the library's answer is itself an estimate: it can be a
        // fraction of a millimetre shallower, and point some degrees off where two ways out are nearly as short.
        const float slack = want.getDistance() < -0.01f ? 0.006f : 0.001f;
        EXPECT_NEAR(got.getDistance(), want.getDistance(), slack);
        EXPECT_GT(got.m_normalWorldOnB.dot(want.m_normalWorldOnB), through ? 0.96f : 0.995f);
        EXPECT_LT(got.m_positionWorldOnB.distance(want.m_positionWorldOnB), 4 * slack);
        EXPECT_LT(got.m_positionWorldOnA.distance(want.m_positionWorldOnA), 4 * slack);
        (want.getDistance() >= 0 ? tally.Apart : through ? tally.Pierced : tally.Sunk) += 1;
    }
}

/// Limbs lying on the floor, resting on the step's edge, sunk into the wall from either side, and clear of it all.
std::vector<Limb> Limbs() {
    std::mt19937 random(7);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    std::vector<Limb> limbs;
    for (int i = 0; i < 800; ++i) {
        Limb limb{{}, between(0.04f, 0.15f), between(0, 0.3f)};
        const btVector3 axis = btVector3(between(-1, 1), between(-1, 1), between(-1, 1)).normalized();
        limb.Pose.setRotation(btQuaternion(axis, between(0, SIMD_2_PI)));
        limb.Pose.setOrigin({between(-1.2f, 1.6f), between(-0.1f, 0.5f), between(-0.9f, 1.5f)});
        if (i % 2) {
            // Just above the floor or a little into it: a limb at rest.
            const btScalar lowest = btFabs(limb.Pose.getBasis().getColumn(1).y()) * limb.HalfHeight + limb.Radius;
            limb.Pose.setOrigin({between(-0.9f, 0.9f), lowest + between(-0.01f, 0.03f), between(-0.9f, 0.5f)});
        }
        limbs.push_back(limb);
    }
    return limbs;
}

TEST(CapsuleContacts, AreTheLibrarysOwnFoundDirectly) {
    const auto triangles = Scenery();
    Tally tally;
    for (const Limb& limb : Limbs()) {
        for (const bool meshFirst : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "limb at " << limb.Pose.getOrigin().x() << ", " << limb.Pose.getOrigin().y() << ", "
                         << limb.Pose.getOrigin().z() << (meshFirst ? ", mesh first" : ", capsule first"));
            const auto expected = Scene(*triangles, limb, false, meshFirst).Contacts(limb.Pose);
            ExpectAlike(Scene(*triangles, limb, true, meshFirst).Contacts(limb.Pose), expected, limb, tally);
        }
    }
    // The cases must reach each way of finding a contact: a skin apart from the triangle or sunk into it, from the
    // nearest points, and an axis through it, from the least move out.
    EXPECT_GT(tally.Apart, 100);
    EXPECT_GT(tally.Sunk, 100);
    EXPECT_GT(tally.Pierced, 100);
}

TEST(CapsuleContacts, FollowALimbThatRollsAcrossTheFloorAndSinksIntoItAndTheWall) {
    // The triangles near a limb are kept from step to step, so this one moves far enough to leave them behind.
    const auto triangles = Scenery();
    // Its axis is a little off the level: lying flat, any point along it would be as near the floor as another.
    Limb limb{btTransform(btQuaternion({0, 0, 1}, SIMD_HALF_PI - 0.07f), {-0.8f, 0.1f, 0}), 0.1f, 0.2f};
    Scene library(*triangles, limb, false, true), direct(*triangles, limb, true, true);
    Tally tally;
    for (int step = 0; step < 150; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        limb.Pose.setOrigin(limb.Pose.getOrigin() + btVector3(0.013f, -0.0012f, 0.009f));
        limb.Pose.setRotation(btQuaternion({1, 0, 0}, 0.02f) * limb.Pose.getRotation());
        ExpectAlike(direct.Contacts(limb.Pose), library.Contacts(limb.Pose), limb, tally);
    }
    EXPECT_GT(tally.Sunk, 100);
    EXPECT_GT(tally.Pierced, 0);  // Only while its axis passes through the floor: the floor has two sides.
}

}  // namespace
