#include "engine/physics/capsule_contacts.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/// The contact points found in one pass of a world that holds the scenery and the limb, added in either order so that
/// the mesh is the pair's first object as often as its second.
std::vector<btManifoldPoint> Contacts(btTriangleMesh& triangles, const Limb& limb, bool direct, bool meshFirst) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    if (direct) physics::FindCapsuleTriangleContactsDirectly(dispatcher);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);

    btBvhTriangleMeshShape meshShape(&triangles, true);
    btCollisionObject mesh;
    mesh.setCollisionShape(&meshShape);
    btCapsuleShape capsuleShape(limb.Radius, 2 * limb.HalfHeight);
    btCollisionObject capsule;
    capsule.setCollisionShape(&capsuleShape);
    capsule.setWorldTransform(limb.Pose);
    for (btCollisionObject* object : meshFirst ? std::array{&mesh, &capsule} : std::array{&capsule, &mesh}) {
        world.addCollisionObject(object);
    }
    world.performDiscreteCollisionDetection();

    std::vector<btManifoldPoint> points;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        EXPECT_EQ(manifold.getBody0(), &capsule);
        for (int j = 0; j < manifold.getNumContacts(); ++j) points.push_back(manifold.getContactPoint(j));
    }
    std::ranges::sort(points, {}, &btManifoldPoint::m_distance1);
    for (btCollisionObject* object : {&mesh, &capsule}) world.removeCollisionObject(object);
    return points;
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
    int apart = 0, sunk = 0, pierced = 0;
    for (const Limb& limb : Limbs()) {
        for (const bool meshFirst : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "limb at " << limb.Pose.getOrigin().x() << ", " << limb.Pose.getOrigin().y() << ", "
                         << limb.Pose.getOrigin().z() << (meshFirst ? ", mesh first" : ", capsule first"));
            const auto expected = Contacts(*triangles, limb, false, meshFirst);
            const auto found = Contacts(*triangles, limb, true, meshFirst);
            ASSERT_EQ(found.size(), expected.size());
            for (size_t i = 0; i < found.size(); ++i) {
                const btManifoldPoint &got = found[i], &want = expected[i];
                const bool through = want.getDistance() <= -limb.Radius;
                // Where the axis passes through the triangle, the library's answer is itself an estimate: it can be
                // a fraction of a millimetre shallower, and point some degrees off where two ways out are nearly as
                // short.
                const float slack = want.getDistance() < -0.01f ? 0.006f : 0.001f;
                EXPECT_NEAR(got.getDistance(), want.getDistance(), slack);
                EXPECT_GT(got.m_normalWorldOnB.dot(want.m_normalWorldOnB), through ? 0.96f : 0.995f);
                EXPECT_LT(got.m_positionWorldOnB.distance(want.m_positionWorldOnB), 4 * slack);
                EXPECT_LT(got.m_positionWorldOnA.distance(want.m_positionWorldOnA), 4 * slack);
                (want.getDistance() >= 0 ? apart : through ? pierced : sunk) += 1;
            }
        }
    }
    // The cases must reach each way of finding a contact: a skin apart from the triangle or sunk into it, from the
    // nearest points, and an axis through it, from the least move out.
    EXPECT_GT(apart, 100);
    EXPECT_GT(sunk, 100);
    EXPECT_GT(pierced, 100);
}

}  // namespace
