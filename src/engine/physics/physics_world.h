#pragma once

// Internal to the physics module.

#include <vector>

#include "engine/physics/dynamics.h"
#include "engine/physics/ray_sieve.h"
#include "engine/scene/system.h"

namespace physics {

/// Knows every live collider, steps the bodies and reports contacts.
///
/// Only scenery and moving bodies are in the library's world. The hundreds of colliders that ride on animated bones
/// are placed when a query or a listener for contacts asks about them, and cost nothing otherwise.
class PhysicsWorld : public engine::System {
public:
    static PhysicsWorld& Get() { return engine::SystemOf<PhysicsWorld>(); }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// A live collider has gained a listener.
    void Heard(Collider& collider);
    const std::vector<Collider*>& Colliders() const { return Live; }
    /// Those of Colliders() that the ray may meet within that length, in the same order.
    std::vector<RaySieve::Candidate> CollidersNear(const engine::Ray& ray, float length) {
        return Rays.Near(Live, ray, length);
    }

    Dynamics& Bodies() { return Simulation; }
    /// The library's world, with all scenery in place.
    btCollisionWorld& Scenery();
    /// The two overlap, or come within `gap` of each other.
    bool Meet(Shape& a, Shape& b, float gap = 0);

    void Step(engine::Phase phase) override;

private:
    /// What is remembered, from one step to the next, of a collider whose contacts are listened to.
    struct Watch {
        engine::Handle<Collider> Subject;
        engine::Vec3 LastCenter;
        std::vector<engine::Handle<Collider>> Touching;
    };

    /// Where a collider with that serial stands, or would stand, in a list in the order of LiveSerial.
    static std::vector<Collider*>::iterator PlaceIn(std::vector<Collider*>& list, uint64_t serial);
    void AdmitScenery();
    void ReportContacts();
    bool PlaceLater = false;  ///< The bodies' objects are placed between the fixed steps once their step is done.
    std::vector<engine::Handle<Collider>> MetOnTheWay(Collider& subject, engine::Vec3 from);

    Dynamics Simulation;
    std::vector<Collider*> Live;  ///< By LiveSerial, rising.
    /// Those of Live that have had a listener, in the same order: all that may be listened to.
    std::vector<Collider*> Listened;
    uint64_t NextSerial = 0;
    RaySieve Rays;
    std::vector<Collider*> NewScenery;
    std::vector<Watch> Watches;
};

}  // namespace physics
