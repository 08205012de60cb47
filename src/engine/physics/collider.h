#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace physics {

class Collider;
class Shape;

/// What a collider tells of its contacts. Only code adds listeners, and the world hears of the first of them, so that it
/// asks only the colliders that have had one whether they are listened to.
class ContactEvent : private engine::Event<Collider&> {
public:
    explicit ContactEvent(Collider& subject) : Subject(subject) {}
    ContactEvent(const ContactEvent&) = delete;
    ContactEvent& operator=(const ContactEvent&) = delete;

    /// The listener ends with `owner`.
    void Subscribe(engine::Handle<engine::Entity> owner, std::function<void(Collider&)> listener);
    using Event::Clear;
    using Event::HasListeners;
    using Event::Unsubscribe;
    using Event::operator();

private:
    Collider& Subject;
};

/// A volume that rays, overlaps and bodies can meet while it is live. It follows its object's pose and scale; its tag
/// and layer are the object's.
class Collider : public engine::Component {
public:
    Collider();
    ~Collider() override;

    /// Rays and overlaps find a trigger, but nothing is stopped by it.
    bool IsTrigger = false;
    /// Scenery. Only static colliders stop bodies and movers, and only they shape the navigation mesh. One takes its
    /// pose when first needed after it is enabled, and keeps it.
    bool Static = false;

    /// Raised in the fixed step in which it begins to touch another solid collider, however the two were moved.
    ContactEvent Touched{*this};
    /// The same, when either of the two is a trigger.
    ContactEvent Entered{*this};

    /// Its volume, where it now is. For the engine's own use.
    Shape& Placed();
    /// False only where its placed volume would miss the ray, judged without placing it.
    bool MayMeet(const engine::Ray& ray, float length);
    /// Beyond this sphere MayMeet is false, while the ReachesVersion of its root and of the object just below the root
    /// that holds it, and every parent, stay as they are, and its centre follows that object. Nothing where MayMeet is true for every ray.
    std::optional<engine::Sphere> Bound();
    /// Adds its surface in world space, three corners a triangle. Round shapes give their box.
    void AppendTriangles(std::vector<engine::Vec3>& corners);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ContactEvent;
    friend class Dynamics;
    friend class PhysicsWorld;
    friend class RaySieve;

    virtual std::unique_ptr<Shape> BuildShape(engine::Vec3 scale) const = 0;
    bool NeedsBuilding(engine::Vec3 scale) const;

    std::unique_ptr<Shape> Volume;
    engine::Vec3 BuiltScale{0};
    uint32_t PlacedVersion = 0;
    /// Rises with each collider that goes live, so the live list is in its order.
    uint64_t LiveSerial = 0;
    /// Where the ray sieve keeps the figure that it belongs to.
    size_t FigureIndex = 0;
    bool InLive = false;   ///< In the world's live list.
    bool InHeard = false;  ///< Among the live colliders that have had a listener.

    FIELDS(IsTrigger, Static)
};

class BoxCollider : public Collider {
public:
    engine::Vec3 Size{1};
    engine::Vec3 Center;

private:
    std::unique_ptr<Shape> BuildShape(engine::Vec3 scale) const override;
    FIELDS(Size, Center)
};

class SphereCollider : public Collider {
public:
    float Radius = 0.5f;
    engine::Vec3 Center;

private:
    std::unique_ptr<Shape> BuildShape(engine::Vec3 scale) const override;
    FIELDS(Radius, Center)
};

/// Everything within `Radius` of the line between two local points.
class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    engine::Vec3 From;
    engine::Vec3 To{0, 1, 0};

private:
    std::unique_ptr<Shape> BuildShape(engine::Vec3 scale) const override;
    FIELDS(Radius, From, To)
};

/// The solid parts of a model. Always static.
class MeshCollider : public Collider {
public:
    MeshCollider() { Static = true; }

    std::string Model;

private:
    std::unique_ptr<Shape> BuildShape(engine::Vec3 scale) const override;
    FIELDS(Model)
};

}  // namespace physics
