/*
 * Keeps the live colliders in order of a rising serial, hands scenery to the simulation when it is
 * first needed, and turns steps into contact events. In the Physics phase new scenery goes in, the
 * bodies step, and what each listened-to collider meets is compared with its Watch from the step
 * before, so that only new contacts are reported. The bodies' objects are placed in the Animation
 * phase, or in Poses if steps were still running then.
 */
#include "engine/physics/physics_world.h"

#include "engine/scene/world.h"

namespace physics {
namespace {

using engine::Handle;
using engine::Vec3;

/// A body that has been stopped by a surface rests about this far from it.
constexpr float ContactGap = 0.02f;
/// A move of more metres than this in one step is a jump to another place, which touches nothing on the way.
constexpr float LongestSweep = 3;
// Bounds the work for thin shapes and keeps a thickness of zero from dividing by zero: the longest
// sweep, 3 m, takes about 60 strides.
constexpr float LeastSweepStride = 0.05f;

struct GapTest : btCollisionWorld::ContactResultCallback {
    explicit GapTest(float gap) { m_closestDistanceThreshold = gap; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // With a gap of 0.02, points 0.015 apart or overlapping by 0.01 count, and points 0.03
        // apart do not.
        Met = Met || point.getDistance() <= m_closestDistanceThreshold;
        return 0;
    }

    bool Met = false;
};

// One trigger of the two is enough to make it an entry. The event is always the subject's own.
ContactEvent& EventFor(Collider& subject, const Collider& other) {
    return subject.IsTrigger || other.IsTrigger ? subject.Entered : subject.Touched;
}

}  // namespace

void PhysicsWorld::Add(Collider& collider) {
    // A collider that is added again gets a new serial and goes to the end, which keeps Live
    // sorted without a search.
    collider.LiveSerial = NextSerial++;
    collider.InLive = true;
    Live.push_back(&collider);
    Rays.Added(Live, int(Live.size()) - 1);
    if (collider.Touched.HasListeners() || collider.Entered.HasListeners()) Heard(collider);
    if (collider.Static && !collider.IsTrigger) NewScenery.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    // Found by halves: a battle drops thousands of colliders from a list of thousands.
    if (const auto at = PlaceIn(Live, collider.LiveSerial); at != Live.end() && *at == &collider) {
        Rays.Removed(collider);
        Live.erase(at);
    }
    if (std::exchange(collider.InHeard, false)) Listened.erase(PlaceIn(Listened, collider.LiveSerial));
    collider.InLive = false;
    // Scenery still waiting was never given to the simulation, so dropping it from the list is
    // enough. The test mirrors the one in Add, and relies on both flags being as they were then.
    if (collider.Static && !collider.IsTrigger && std::erase(NewScenery, &collider) == 0) {
        Simulation.RemoveScenery(collider.Placed());
    }
}

void PhysicsWorld::Heard(Collider& collider) {
    if (std::exchange(collider.InHeard, true)) return;
    // A listener may come long after the collider went live: serial 5 goes between 3 and 9. It
    // then stays listed until Remove, even if its listeners go.
    Listened.insert(PlaceIn(Listened, collider.LiveSerial), &collider);
}

std::vector<Collider*>::iterator PhysicsWorld::PlaceIn(std::vector<Collider*>& list, uint64_t serial) {
    // Gives the next higher entry, or the end, when the serial is absent, so a caller must know
    // that it is there or check what it got.
    return std::ranges::lower_bound(list, serial, {}, &Collider::LiveSerial);
}

void PhysicsWorld::AdmitScenery() {
    for (Collider* collider : std::exchange(NewScenery, {})) Simulation.AddScenery(collider->Placed());
}

btCollisionWorld& PhysicsWorld::Scenery() {
    AdmitScenery();
    return Simulation.World();
}

bool PhysicsWorld::Meet(Shape& a, Shape& b, float gap) {
    // Spares the library's test, and the wait for running steps in World(). With reaches of 0.5
    // and 1 and a gap of 0.02, centres over 1.52 apart are turned away here.
    if (glm::distance(a.Center(), b.Center()) > a.Reach() + b.Reach() + gap) return false;
    GapTest test(gap);
    Simulation.World().contactPairTest(&a.CollisionObject(), &b.CollisionObject(), test);
    return test.Met;
}

void PhysicsWorld::Step(engine::Phase phase) {
    if (phase == engine::Phase::Physics) {
        AdmitScenery();
        Simulation.Step();
        ReportContacts();
    } else if (phase == engine::Phase::Animation && Simulation.IsStepping()) {
        // Steps still running are given until Poses to finish rather than waited for now. The
        // exchange there clears the flag, so objects already placed in Animation are not placed
        // twice.
        PlaceLater = true;
    } else if (phase == engine::Phase::Animation ||
               (phase == engine::Phase::Poses && std::exchange(PlaceLater, false))) {
        Simulation.SettleAndPlace(engine::World::Current().FixedStepShare());
    }
}

void PhysicsWorld::ReportContacts() {
    // Listeners may enable, disable and destroy anything, so none is called until all contacts are known.
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> begun;
    // A collider without listeners gets no new Watch, so if it is listened to again later, all
    // that it touches counts as new.
    const std::vector<Watch> before = std::exchange(Watches, {});
    for (Collider* subject : Listened) {
        if (!subject->Touched.HasListeners() && !subject->Entered.HasListeners()) continue;
        // Inside the loop, so that steps running beside are not waited for when nobody listens.
        Simulation.Settle();
        const auto last = std::ranges::find_if(before, [&](const Watch& watch) { return watch.Subject == subject; });
        const bool known = last != before.end();
        const Vec3 center = subject->Placed().Center();
        // With no earlier centre the sweep has no length, and the collider is tested only where it
        // stands.
        Watches.push_back({subject, center, MetOnTheWay(*subject, known ? last->LastCenter : center)});
        for (const Handle<Collider>& other : Watches.back().Touching) {
            if (!known || std::ranges::count(last->Touching, other) == 0) begun.emplace_back(subject, other);
        }
    }
    for (const auto& [subject, other] : begun) {
        // Checked just before each call, since an earlier listener may have destroyed or disabled
        // either one.
        if (subject && subject->IsLive() && other && other->IsLive()) EventFor(*subject, *other)(*other);
    }
}

// Tests the shape at points along its path from `from` to where it stands, so that a fast one does
// not skip past something thin.
std::vector<Handle<Collider>> PhysicsWorld::MetOnTheWay(Collider& subject, Vec3 from) {
    Shape& shape = subject.Placed();
    const Vec3 to = shape.Center();
    if (glm::distance(from, to) > LongestSweep) from = to;
    const float stride = std::max(shape.Thickness(), LeastSweepStride);
    // A move of 1 m by a shape 0.3 thick gives 1 + 3 = 4 strides of 0.25 m, each shorter than the
    // shape is thick. Without a move there is one, at the present place.
    const int strides = 1 + static_cast<int>(glm::distance(from, to) / stride);

    std::vector<Collider*> candidates;
    for (Collider* other : Live) {
        if (other == &subject || !EventFor(subject, *other).HasListeners()) continue;
        const Shape& near = other->Placed();
        // Measured from the path's end, so the longest sweep is added to take in colliders near
        // its start.
        if (glm::distance(near.Center(), to) <= near.Reach() + shape.Reach() + LongestSweep)
            candidates.push_back(other);
    }

    std::vector<Handle<Collider>> met;
    for (int i = 1; i <= strides; ++i) {
        // The last stride has a share of 1, which leaves the shape back where it was found.
        shape.MoveCenterTo(engine::Lerp(from, to, float(i) / strides));
        // Whatever is met leaves the candidates, so it is listed once and not tested on later
        // strides.
        std::erase_if(candidates, [&](Collider* other) {
            if (!Meet(shape, other->Placed(), ContactGap)) return false;
            met.emplace_back(other);
            return true;
        });
    }
    return met;
}

}  // namespace physics
