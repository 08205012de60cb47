/*
 * Builds small scenes from recipes, changes or steps them, and checks what rays, overlaps, contact
 * events, rigid bodies and a capsule mover make of them. Queries are often made straight after a
 * change with no step between, since they must see the change at once. Two tests compare two ways
 * to one answer: rays against a plain loop over the live colliders, and a fall stepped in place
 * against the same fall stepped beside the frame. Those comparisons are exact, so both sides must
 * meet the same colliders in the same order.
 */
#include <random>

#include "engine/core/recipe.h"
#include "engine/physics/capsule_mover.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape.h"
#include "support/world_test.h"

namespace {

using engine::Vec3;
using namespace physics;

class Physics : public WorldTest {
protected:
    // The top of the floor is at height 0: its centre is at -0.5 and it is 1 thick.
    void MakeFloor() { Make("{name: Floor, BoxCollider: {Size: [200, 1, 200], Center: [0, -0.5, 0], Static: true}}"); }

    // Reads through the collider, so the hit must be a real one whose collider still lives.
    static std::string NameOf(const RayHit& hit) { return hit.Collider->Owner().Name(); }
};

TEST_F(Physics, RaysMeetEveryShapeAtItsSurfaceAndPassOutOfTheOneTheyStartIn) {
    for (const std::string shape : {"BoxCollider: {Size: 1}", "SphereCollider: {Radius: 0.5}",
                                    "CapsuleCollider: {Radius: 0.5, From: [-1, 0, 0], To: [1, 0, 0]}"}) {
        SCOPED_TRACE(shape);
        const auto object = Make("{position: [0, 1, 80], scale: 2, " + shape + "}");
        for (const float side : {-1.f, 1.f}) {
            // The scale of 2 brings each shape's surface to 1 from its centre along z, so a ray
            // starting 80 away meets it at 79. The direction is 3 long on purpose: distances are
            // in world units, whatever its length.
            const auto hit = Raycast({0, 1, 80 + side * 80}, {0, 0, -side * 3});
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->Distance, 79, 0.02f);
            EXPECT_NEAR(hit->Normal.z, side, 0.02f);
        }
        // Three near misses: the shape's top is at 1 + 1 = 2, so 2.1 passes over it; a reach of 78
        // ends 1 short of the surface; and a start at z 79.5 is already inside.
        EXPECT_FALSE(Raycast({0, 2.1f, 0}, engine::AxisForward));
        EXPECT_FALSE(Raycast({0, 1, 0}, engine::AxisForward, 78));
        EXPECT_FALSE(Raycast({0, 1, 79.5f}, engine::AxisForward));
        object->SetActive(false);
        EXPECT_FALSE(Raycast({0, 1, 0}, engine::AxisForward));
    }
}

TEST_F(Physics, QueriesFollowBonesAtOnceAndHeedLayers) {
    Make("{name: Far, position: [0, 0, 9], BoxCollider: {Static: true}}");
    Make("{name: Area, position: [0, 0, 2], layer: Area, BoxCollider: {IsTrigger: true}}");
    const auto arm = Make("{position: [0, -2, 5], children: [{name: Hand, position: [2, 0, 0], SphereCollider: 0.2}]}");
    // The hand is at (2, -2, 5), off the ray, so it meets the trigger and the far box alone. A
    // trigger counts as a hit.
    EXPECT_EQ(RaycastAll({}, engine::AxisForward).size(), 2u);

    // A quarter turn about z carries the hand's offset from (2, 0, 0) to (0, 2, 0), and so the
    // hand to (0, 0, 5), right on the ray. No step follows: the query itself must bring the
    // collider up to date.
    arm->SetLocalEuler({0, 0, 90});
    const auto hits = RaycastAll({}, engine::AxisForward);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(NameOf(hits[0]) + NameOf(hits[1]) + NameOf(hits[2]), "AreaHandFar");
    EXPECT_EQ(NameOf(*Raycast({}, engine::AxisForward, Unlimited, ~engine::LayerMask::Of("Area"))), "Hand");
    // The hand's near side is at z 5 - 0.2 = 4.8, which is 0.8 from the centre of the sphere,
    // between the two radii tried.
    EXPECT_EQ(OverlapSphere({0, 0, 4}, 0.7f).size(), 0u);
    EXPECT_EQ(OverlapSphere({0, 0, 4}, 0.9f).size(), 1u);
    EXPECT_EQ(OverlapSphere({0, 0, 4}, 20).size(), 3u);
}

TEST_F(Physics, RaysFindABoneFarFromItsRootHoweverTheScalesAboveStretchIt) {
    struct Case {
        Vec3 RootScale, ArmScale, ArmEuler, ElbowScale;
    };
    // The scales sit at the root, the arm or the elbow, and the last case mirrors some axes. They
    // change how far a bone can be from its root: with the root scaled by 3 the hand lies at (9,
    // 3, 10) instead of (3, 1, 10), and a bound that left the scale out would lose it.
    for (const auto& [rootScale, armScale, armEuler, elbowScale] :
         {Case{Vec3(1), Vec3(1), {}, Vec3(1)}, Case{Vec3(3), Vec3(1), {}, Vec3(1)},
          Case{Vec3(1), {1, 4, 1}, {0, 0, 90}, Vec3(1)}, Case{Vec3(1), Vec3(1), {}, {1, 4, 1}},
          Case{{1, -2, 1}, {-3, 1, 1}, {30, 0, 60}, {1, 1, -2}}}) {
        SCOPED_TRACE(testing::Message() << "root " << rootScale.y << ", arm " << armScale.x << " " << armScale.y
                                        << ", elbow " << elbowScale.y);
        const auto root = Make(R"(
position: [0, 0, 10]
children:
  - name: Arm
    position: [1, 0, 0]
    children: [{name: Elbow, position: [1, 0, 0], children: [{name: Hand, position: [1, 1, 0], SphereCollider: 0.1}]}])");
        root->SetLocalScale(rootScale);
        root->Find("Arm")->SetLocalScale(armScale);
        root->Find("Arm")->SetLocalEuler(armEuler);
        root->Find("Elbow")->SetLocalScale(elbowScale);
        // Read after the scales and the turn are set, since the rays below are aimed by it.
        const Vec3 hand = root->Find("Hand")->Position();
        ASSERT_TRUE(Raycast({hand.x, hand.y, 0}, engine::AxisForward));

        // Moving the root leaves every bone below it to be placed afresh by the next ray that may meet it.
        root->SetPosition({0.5f, 0, 10});
        const Vec3 moved = hand + Vec3(0.5f, 0, 0);
        const auto hit = Raycast({moved.x, moved.y, 0}, engine::AxisForward);
        ASSERT_TRUE(hit);
        EXPECT_EQ(NameOf(*hit), "Hand");
        // The old place must be empty too. With the root scaled by 3 the hand's radius is 0.3,
        // less than the 0.5 it moved.
        EXPECT_FALSE(Raycast({hand.x, hand.y, 0}, engine::AxisForward));
        engine::Destroy(root);
        // Clears this case's hand away, so that the next case's rays cannot meet it.
        World.Step();
    }
}

/// What a ray met when every live collider was tried in turn.
std::vector<RayHit> EveryColliderTried(const engine::Ray& ray, float length, engine::LayerMask layers, bool nearest) {
    // Serves as the yardstick for Raycast and RaycastAll. The ray's direction must have unit
    // length, as the distances are taken along it.
    std::vector<RayHit> hits;
    for (Collider* collider : PhysicsWorld::Get().Colliders()) {
        if (!layers.Overlaps(collider->Owner().Layer()) || !collider->MayMeet(ray, length)) continue;
        // When the nearest is wanted, the reach shrinks to the last hit's distance, so a later hit
        // can replace it and the list holds one at most.
        const float reach = nearest && !hits.empty() ? hits.back().Distance : length;
        if (const auto hit = collider->Placed().Cast(ray, reach)) {
            const RayHit found{collider, ray.At(hit->Distance), hit->Normal, hit->Distance};
            if (nearest)
                hits = {found};
            else
                hits.push_back(found);
        }
    }
    // Stable, so that hits at equal distances stay in the order of Colliders(). RaycastAll is held
    // to that same order.
    std::ranges::stable_sort(hits, {}, &RayHit::Distance);
    return hits;
}

TEST_F(Physics, RaysPassedOverByFiguresTheyMissFindWhatTryingEveryColliderFinds) {
    MakeFloor();
    Make("{name: Crate, position: [3, 0.5, 6], BoxCollider: {Static: true}}");
    Make("{name: Area, position: [0, 1, 4], layer: Area, BoxCollider: {Size: [6, 2, 2], IsTrigger: true}}");
    Make("{name: Loose, position: [-2, 1, 5], SphereCollider: 0.3}");
    const std::string figure = R"(
children:
  - name: Hips
    position: [0, 1, 0]
    CapsuleCollider: {Radius: 0.2, From: [0, -0.2, 0], To: [0, 0.3, 0]}
    children:
      - name: Chest
        position: [0, 0.5, 0]
        BoxCollider: {Size: [0.5, 0.4, 0.3]}
        children:
          - {name: Head, position: [0, 0.4, 0], SphereCollider: {Radius: 0.15, IsTrigger: true}}
          - name: Arm
            position: [0.3, 0, 0]
            children: [{name: Hand, position: [0.5, 0, 0], layer: Area, SphereCollider: 0.08}])";
    std::vector<engine::Handle<engine::Object>> figures;
    for (int i = 0; i < 6; ++i) {
        figures.push_back(Make(figure));
        // Two rows of three: x is -1.5, 0 or 1.5 and z is 3 or 5, so figure 4 stands at (0, 0, 5).
        figures.back()->SetPosition({float(i % 3) * 1.5f - 1.5f, 0, 3.f + float(i / 3) * 2});
    }
    const auto arm = [&](int i) { return figures[i]->Find("Arm"); };
    // The hips of figure 0 later take over the hand of figure 5, and figure 0 itself takes figure
    // 4 below it. Both are still there when figure 0 is destroyed in the last change.
    const auto hips = [&](int i) { return figures[i]->Find("Hips"); };
    // Held outside the changes, as one of them switches the chest off and a later one needs the
    // same chest to switch it on.
    engine::Handle<engine::Object> chest;

    // Each change, then rays from a few places in many directions, before and after a step.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"as made", [] {}},
        {"a bone turned",
         [&] {
             arm(0)->SetLocalEuler({0, 0, 90});
         }},
        {"a root moved and turned",
         [&] {
             figures[1]->SetPosition({0.5f, 0, 2}), figures[1]->SetEuler({0, 40, 0});
         }},
        {"a bone's offset",
         [&] {
             // Puts the arm 3 in front of its chest, well outside the space that the figure took
             // up when made.
             arm(2)->SetLocalPosition({0.3f, 0, 3});
         }},
        {"a bone scaled",
         [&] {
             hips(3)->SetLocalScale({1, 3, 1});
         }},
        {"a root scaled", [&] { figures[4]->SetLocalScale(Vec3(3)); }},
        {"a hand handed over", [&] { figures[5]->Find("Hand")->SetParent(hips(0)); }},
        {"a figure put below another", [&] { figures[4]->SetParent(figures[0]); }},
        {"a bone switched off",
         [&] {
             chest = figures[2]->Find("Chest"), chest->SetActive(false);
         }},
        {"a figure added",
         [&] {
             figures.push_back(Make(figure)), figures.back()->SetPosition({1, 0.5f, 5});
         }},
        // Its colliders go live after those of the figure added, and the rays meet both at the same distances.
        {"a bone switched on again, in the same place as another",
         [&] {
             figures[2]->SetPosition({1, 0.5f, 5}), chest->SetActive(true);
         }},
        {"a figure destroyed", [&] { engine::Destroy(figures[1]); }},
        {"a figure destroyed that others went live after", [&] { engine::Destroy(figures[0]); }},
    };
    // An origin and a main direction for each fan; the loop below strays from that direction by up
    // to 0.6 on each axis.
    const std::vector<std::pair<Vec3, Vec3>> fans = {
        {{0, 1.5f, 0}, {0, 0, 1}}, {{0, 3, 5}, {0, -1, 0}}, {{-1.5f, 1.2f, 3}, {1, 0, 0}}, {{4, 1, 4}, {-1, 0, 0.3f}}};
    const engine::LayerMask notArea = ~engine::LayerMask::Of("Area");
    // A fixed seed gives the same rays on each run of a build, so a failure can be repeated.
    std::mt19937 random(25);
    std::uniform_real_distribution<float> spread(-0.6f, 0.6f);
    int met = 0;
    // The changes are not undone: each one acts on the scene that those before it left, so their
    // order matters.
    for (const auto& [name, change] : changes) {
        change();
        // The first pass asks right after the change, before a step could have brought anything up
        // to date; the second asks after the step that ends the first.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(name + (pass ? ", after a step" : ""));
            // Rays at random from a few places, and rays at each collider from three sides, some of which graze it.
            std::vector<std::pair<Vec3, Vec3>> rays;
            for (const auto& [origin, toward] : fans) {
                for (int i = 0; i < 40; ++i)
                    rays.emplace_back(origin, toward + Vec3(spread(random), spread(random), spread(random)));
            }
            for (Collider* collider : PhysicsWorld::Get().Colliders()) {
                for (const Vec3& side : {engine::AxisRight, engine::AxisUp, -engine::AxisForward}) {
                    // One random number serves for all three axes, so the aim is off by up to 0.6
                    // * 0.2 = 0.12 on each. That is more than a hand's radius of 0.08, so some
                    // rays miss what they are aimed at.
                    const Vec3 aim = collider->Owner().Position() + Vec3(spread(random)) * 0.2f;
                    rays.emplace_back(aim + side * 8.f, -side);
                }
            }
            for (int i = 0; i < std::ssize(rays); ++i) {
                const auto& [origin, direction] = rays[i];
                const engine::Ray ray{origin, engine::Normalized(direction)};
                // The rays aimed at colliders start 8 away, so a reach of 8.1 ends just past the
                // aim and leaves out what lies farther behind.
                const float length = i % 4 == 0 ? 8.1f : Unlimited;
                // Taken by threes where the reach goes by fours, so that the two limits occur
                // apart as well as together, on every twelfth ray.
                const engine::LayerMask layers = i % 3 == 0 ? notArea : engine::LayerMask::All();
                const auto all = RaycastAll(origin, direction, length, layers);
                const auto nearest = Raycast(origin, direction, length, layers);
                const auto expectedAll = EveryColliderTried(ray, length, layers, false);
                const auto expectedNearest = EveryColliderTried(ray, length, layers, true);
                ASSERT_EQ(all.size(), expectedAll.size());
                for (size_t hit = 0; hit < all.size(); ++hit) {
                    // Compared one by one, which also pins the order of hits at equal distances.
                    EXPECT_EQ(all[hit].Collider, expectedAll[hit].Collider);
                    EXPECT_EQ(all[hit].Distance, expectedAll[hit].Distance);
                }
                ASSERT_EQ(nearest.has_value(), !expectedNearest.empty());
                if (nearest) {
                    EXPECT_EQ(nearest->Collider, expectedNearest[0].Collider);
                    EXPECT_EQ(nearest->Distance, expectedNearest[0].Distance);
                    EXPECT_EQ(nearest->Normal, expectedNearest[0].Normal);
                }
                met += std::ssize(all);
            }
            World.Step();
        }
    }
    // Two empty answers agree as well, so this makes sure that the rays did meet things.
    EXPECT_GT(met, 500);
}

TEST_F(Physics, ForcesAddUpUntilTheNextFixedStepAndActOnce) {
    const auto body = Make("{SphereCollider: 0.1, RigidBody: {Mass: 2, UseGravity: false}}")->Get<RigidBody>();
    body->AddForce({0, 0, 600});
    body->AddForce({0, 0, 400});
    body->AddImpulse({4, 0, 0});
    World.StepFor(0.5f);
    // The forces add up to 1000, which speeds a mass of 2 up by 500 a second. A gain of 10 is one
    // fixed step of 0.02 seconds; had the forces gone on acting for the whole half second, it
    // would be 250. The impulse adds 4 / 2 = 2 once.
    EXPECT_NEAR(body->Velocity().z, 10, 0.001f);
    EXPECT_NEAR(body->Velocity().x, 2, 0.001f);
}

TEST_F(Physics, AFastBodyTouchesThinThingsAndMayBeDestroyedInItsOwnContact) {
    for (const std::string target : {"BoxCollider: {Size: [2, 2, 0.05], Static: true}", "CapsuleCollider: 0.05"}) {
        SCOPED_TRACE(target);
        const auto wall = Make("{position: [0, -0.5, 7.3], " + target + "}");
        const auto shell = Make("{SphereCollider: 0.1, RigidBody: {UseGravity: false}}");
        int touches = 0;
        // The listener switches off both sides of the contact and destroys the body while that
        // contact is being reported. The code that reports it must therefore not count on either
        // still being live after the call.
        shell->Get<Collider>()->Touched.Subscribe(shell, [&](Collider&) {
            ++touches;
            shell->SetActive(false);
            wall->SetActive(false);
            engine::Destroy(shell);
        });
        shell->Get<RigidBody>()->AddImpulse({0, 0, 50});
        World.StepFor(0.5f);
        EXPECT_EQ(touches, 1);
        // The handle turns false once its object is destroyed.
        EXPECT_FALSE(shell);
    }
}

TEST_F(Physics, ATriggerMovedByItsObjectReportsEachEntryOnce) {
    Make("{position: [0, 0, 3], BoxCollider: {IsTrigger: true}}");
    const auto probe = Make("SphereCollider: {Radius: 0.2, IsTrigger: true}");
    int entries = 0;
    probe->Get<Collider>()->Entered.Subscribe(probe, [&](Collider&) { ++entries; });
    // Going from 3 to 3.1 stays inside, so it is no new entry. At 5 the probe is out again, which
    // is why coming back to 3 counts as the second.
    for (const auto& [z, expected] : {std::pair{2.f, 0}, {3.f, 1}, {3.1f, 1}, {5.f, 1}, {3.f, 2}}) {
        probe->SetPosition({0, 0, z});
        World.StepFor(0.1f);
        EXPECT_EQ(entries, expected) << z;
    }
}

TEST_F(Physics, ContactsReachListenersAddedBeforeAndAfterTheColliderGoesLiveInTheOrderTheyWentLive) {
    Make("{position: [0, 0, 3], BoxCollider: {IsTrigger: true}}");
    std::vector<std::string> entered;
    // Apart, so that they never meet one another.
    float across = -0.4f;
    const auto probe = [&](const std::string& name) {
        const auto made = Make("{name: " + name + ", SphereCollider: {Radius: 0.05, IsTrigger: true}}");
        // The step is added before it is used, so Sleeper stands at x -0.2, Late at 0 and so on.
        // Being 0.2 apart leaves a gap of 0.1 between spheres of radius 0.05.
        made->SetPosition({across += 0.2f, 0, 0});
        return made;
    };
    const auto listen = [&](const engine::Handle<engine::Object>& object) {
        // The handle is captured by value because the parameter is a reference that ends with this
        // call, while the listener stays on.
        object->Get<Collider>()->Entered.Subscribe(object, [&, object](Collider&) { entered.push_back(object->Name()); });
    };
    const auto sleeper = probe("Sleeper");
    sleeper->SetActive(false);
    const auto late = probe("Late");
    const auto returning = probe("Returning");
    const auto early = probe("Early");
    // Early gets its listener before the first step and Late after it. Neither is switched off
    // later, so when they went live decides their place, not when they were listened to.
    listen(early);
    World.StepFor(0.1f);
    listen(late);
    listen(sleeper);
    sleeper->SetActive(true);
    listen(returning);
    // Off and on again makes Returning go live anew, after Sleeper, although it was made before
    // Early.
    returning->SetActive(false);
    returning->SetActive(true);
    // One that had a listener and then lost it is asked again, and stays silent.
    const auto dropped = probe("Dropped");
    listen(dropped);
    dropped->Get<Collider>()->Entered.Clear();
    for (const auto& object : {sleeper, late, returning, early, dropped}) object->SetPosition(object->Position() + Vec3(0, 0, 3));
    World.StepFor(0.1f);
    // They all moved in together, so the order comes from going live alone: Late and Early from
    // the start, then Sleeper, then Returning.
    EXPECT_EQ(entered, (std::vector<std::string>{"Late", "Early", "Sleeper", "Returning"}));
}

TEST_F(Physics, ARagdollFallsInOnePieceWithinItsLimitsAndFreezesAgain) {
    MakeFloor();
    const auto leg = Make(R"(
position: [0, 1.5, 0]
CapsuleCollider: {Radius: 0.1, To: [0, -0.5, 0]}
RigidBody: {Mass: 10, Kinematic: true}
children:
  - name: Shin
    position: [0, -0.5, 0]
    CapsuleCollider: {Radius: 0.1, To: [0, -0.5, 0]}
    RigidBody: {Mass: 5, Kinematic: true}
    Joint: {Hinge: true, Axis: [1, 0, 0], Min: 0, Max: 60})");
    const auto bodies = leg->GetAllInChildren<RigidBody>();
    // Gives the angle as a signed one, so that a knee bent slightly the wrong way reads as -10 and
    // not 350.
    const auto bend = [&] { return engine::DeltaAngle(0, leg->Find("Shin")->LocalEuler().x); };
    World.StepFor(0.2f);
    EXPECT_EQ(leg->Position().y, 1.5f);

    // Starts the knee at 75, past its limit of 60. Once the bodies are let go, the joint has to
    // bring it back, to between 45 and 65 here.
    leg->Find("Shin")->SetLocalEuler({75, 0, 0});
    for (const auto& body : bodies) body->SetKinematic(false);
    World.StepFor(0.15f);
    EXPECT_NEAR(bend(), 55, 10);

    // On a mass of 5 this is a speed of 12 toward negative z, enough to throw the whole leg over
    // that way.
    bodies[1]->AddImpulse({0, 0, -60});
    World.StepFor(5);
    // Allows -5 to 65, which is the joint's range of 0 to 60 with 5 to spare at both ends.
    EXPECT_NEAR(bend(), 30, 35);
    EXPECT_NEAR(leg->Position().y, 0.15f, 0.15f);
    EXPECT_LT(leg->Position().z, -0.5f);

    // Only the upper part is held again, with the shin still hanging from it as a free body. The
    // exact check below shows that the shin's weight does not move it.
    bodies[0]->SetKinematic(true);
    leg->SetPosition({0, 5, 0});
    World.StepFor(0.5f);
    EXPECT_EQ(leg->Position().y, 5);
}

/// Casts rays down onto the floor in each Update: one that the legs' layer is kept out of, then a grid of them that may
/// meet the legs.
struct FloorWatch : engine::Component {
    void Update() override {
        // The mask leaves out the legs' layer, so this ray has no need to wait for a step that
        // moves them. It must come before the grid, whose rays may meet the legs and so wait for
        // that step to end.
        const auto ground = Raycast({0, 3, 2}, -engine::AxisUp, Unlimited, ~engine::LayerMask::Of("Area"));
        // Adds 1 for an Update in which the step was still running after the first ray.
        SawStepping += PhysicsWorld::Get().Bodies().IsStepping();
        // A miss is written down as -1, so that the lists of two runs stay comparable entry by
        // entry.
        Distances.push_back(ground ? ground->Distance : -1);
        for (float x = -1.5f; x <= 2; x += 0.1f) {
            for (float z = -1.5f; z <= 0.5f; z += 0.1f) {
                for (const RayHit& hit : RaycastAll({x, 3, z}, -engine::AxisUp)) {
                    if (hit.Collider->Owner().Layer() == engine::LayerMask::Of("Area"))
                        Distances.push_back(hit.Distance);
                }
            }
        }
    }

    int SawStepping = 0;
    std::vector<float> Distances;
};
REGISTER_COMPONENT(FloorWatch)

/// Legs thrown down onto a floor: where each part is after each frame, and what the rays saw in each Update.
struct Fall {
    // Flat lists, frame after frame and body after body within a frame: six legs of two bodies
    // over 90 frames give 1080 entries.
    std::vector<Vec3> Positions;
    std::vector<engine::Quat> Rotations;
    std::vector<float> Distances;
    int SawStepping = 0;
};

Fall ThrowLegs(bool onlyForShow) {
    // A world of its own for each call, so that the second run starts from the same state as the
    // first.
    engine::World world;
    const auto make = [](const std::string& yaml) {
        return engine::InstantiateRecipe(engine::content::ExpandRecipe(engine::Node::Parse(yaml, "test"), "templates"));
    };
    make("{BoxCollider: {Size: [200, 1, 200], Center: [0, -0.5, 0], Static: true}}");
    const auto watch = make("FloorWatch: {}")->Get<FloorWatch>();
    std::vector<engine::Handle<RigidBody>> bodies;
    // Thrown from heights apart, so that they come to rest at steps apart: one falls asleep at the first of a frame's
    // two steps, so that only that step's placement shows where it lies.
    for (const auto& [x, height] :
         {std::pair{-1.f, 1.5f}, {1.5f, 1.5f}, {5.f, 1.7f}, {8.f, 1.9f}, {11.f, 2.1f}, {14.f, 2.3f}}) {
        // Doubled braces come out of fmt as single ones; the two lone pairs take x and the height.
        const auto leg = make(fmt::format(R"(
position: [{}, {}, 0]
layer: Area
CapsuleCollider: {{Radius: 0.1, To: [0, -0.5, 0]}}
RigidBody: {{Mass: 10, Kinematic: true}}
children:
  - name: Shin
    position: [0, -0.5, 0]
    layer: Area
    CapsuleCollider: {{Radius: 0.1, To: [0, -0.5, 0]}}
    RigidBody: {{Mass: 5, Kinematic: true}}
    Joint: {{Hinge: true, Axis: [1, 0, 0], Min: 0, Max: 60}})",
                                          x, height));
        std::ranges::copy(leg->GetAllInChildren<RigidBody>(), std::back_inserter(bodies));
    }
    world.Step(1 / 30.f);
    for (const auto& body : bodies) {
        // Set before the body is let go, so that no free step runs without it.
        body->OnlyForShow = onlyForShow;
        body->SetKinematic(false);
        // The same impulse on both parts gives the leg of mass 10 a speed of 2 toward negative z
        // and the shin of mass 5 a speed of 4, so the knee works as they fall.
        body->AddImpulse({3, 0, -20});
    }
    Fall fall;
    for (int frame = 0; frame < 90; ++frame) {
        world.Step(1 / 30.f);
        for (const auto& body : bodies) {
            // Read right after each frame, when a body for show may still be on its way; the
            // answer must be the same as if it had been stepped in place.
            fall.Positions.push_back(body->Owner().Position());
            fall.Rotations.push_back(body->Owner().Rotation());
        }
    }
    // Copied out here, as the component belongs to the world that ends with this function.
    fall.Distances = watch->Distances;
    fall.SawStepping = watch->SawStepping;
    return fall;
}

TEST(PhysicsBeside, BodiesOnlyForShowMoveBesideTheFrameAndLandExactlyAsInPlace) {
    const Fall inPlace = ThrowLegs(false), beside = ThrowLegs(true);
    EXPECT_EQ(inPlace.SawStepping, 0);
    // The last fixed step of a frame runs beside; a ray that may meet the legs waits for it, one that may not does not.
    EXPECT_GT(beside.SawStepping, 40);
    // No tolerance: a step taken in another order, or a placement read before it was finished,
    // would show up in one of the entries.
    EXPECT_EQ(beside.Positions, inPlace.Positions);
    EXPECT_EQ(beside.Rotations, inPlace.Rotations);
    EXPECT_EQ(beside.Distances, inPlace.Distances);
    // The rays met the legs as they fell and lay.
    EXPECT_GT(inPlace.Distances.size(), 500u);
}

TEST_F(Physics, AMoverLandsAndSlidesAlongAWall) {
    MakeFloor();
    Make("{position: [0, 1, 3], BoxCollider: {Size: [40, 2, 1], Static: true}}");
    const auto mover = Make("{position: [0, 1, 0], CapsuleMover: {Radius: 0.5}}")->Get<CapsuleMover>();
    // Starts 1 above the floor, so a move of 0.1 down leaves it in the air.
    mover->Move({0, -0.1f, 0});
    EXPECT_FALSE(mover->IsGrounded());
    for (int i = 0; i < 50; ++i) mover->Move({0.1f, -0.1f, 0.1f});
    EXPECT_TRUE(mover->IsGrounded());
    // Sideways, 50 moves of 0.1 come to x 5, so sliding costs nothing along the wall. In z the
    // wall's face at 3 - 0.5 = 2.5 stops a radius of 0.5 at 2. The height is 0 on the floor, so
    // the position is the capsule's foot.
    EXPECT_LT(glm::distance(mover->Owner().Position(), Vec3(5, 0, 2)), 0.1f);
}

}  // namespace
