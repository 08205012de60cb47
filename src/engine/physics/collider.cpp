#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/model.h"

namespace physics {
namespace {

using engine::Vec3;

/// Keeps a flat box, or an object scaled to nothing, a valid volume.
constexpr float LeastSize = 0.005f;
/// Scale that drifts by less than this, as a clip may make it, does not rebuild the shape.
constexpr float ScaleTolerance = 0.001f;

float ScaledRadius(float radius, Vec3 scale) {
    const Vec3 size = glm::abs(scale);
    return std::max(radius * std::max({size.x, size.y, size.z}), LeastSize);
}

}  // namespace

REGISTER_COMPONENT(BoxCollider, Collider)
REGISTER_COMPONENT(SphereCollider, Collider)
REGISTER_COMPONENT(CapsuleCollider, Collider)
REGISTER_COMPONENT(MeshCollider, Collider)

void ContactEvent::Subscribe(engine::Handle<engine::Entity> owner, std::function<void(Collider&)> listener) {
    Event::Subscribe(owner, std::move(listener));
    if (Subject.InLive) PhysicsWorld::Get().Heard(Subject);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
    Volume.reset();
}

Shape& Collider::Placed() {
    if (Volume && (Static || PlacedVersion == Owner().PoseVersion())) return *Volume;
    const Vec3 scale = Owner().Scale();
    if (NeedsBuilding(scale)) {
        Volume = BuildShape(scale);
        BuiltScale = scale;
    }
    Volume->Place(Owner().Position(), Owner().Rotation());
    PlacedVersion = Owner().PoseVersion();
    return *Volume;
}

bool Collider::MayMeet(const engine::Ray& ray, float length) {
    // Placing an animated bone is most of what a ray costs, and most bones are far from it. A static volume keeps its
    // first pose, not the object's. A volume due to be rebuilt is left to Placed, so that shapes are rebuilt at the
    // same scales as if every ray placed them.
    if (Static || NeedsBuilding(Owner().Scale())) return true;
    return Volume->MayMeet(ray, length, Owner().Whereabouts());
}

std::optional<engine::Sphere> Collider::Bound() {
    if (Static || NeedsBuilding(Owner().Scale())) return {};
    const engine::Sphere whereabouts = Owner().Whereabouts();
    return engine::Sphere{whereabouts.Center, Volume->ReachFrom(whereabouts)};
}

bool Collider::NeedsBuilding(Vec3 scale) const {
    return !Volume || glm::distance(scale, BuiltScale) > ScaleTolerance;
}

void Collider::AppendTriangles(std::vector<Vec3>& corners) {
    Placed().AppendTriangles(corners);
}

std::unique_ptr<Shape> BoxCollider::BuildShape(Vec3 scale) const {
    const Vec3 half = glm::max(glm::abs(Size * scale) / 2.f, LeastSize);
    return std::make_unique<Shape>(std::make_unique<btBoxShape>(ToBullet(half)), Center * scale);
}

std::unique_ptr<Shape> SphereCollider::BuildShape(Vec3 scale) const {
    return std::make_unique<Shape>(std::make_unique<btSphereShape>(ScaledRadius(Radius, scale)), Center * scale);
}

std::unique_ptr<Shape> CapsuleCollider::BuildShape(Vec3 scale) const {
    const Vec3 shaft = (To - From) * scale;
    const float length = glm::length(shaft);
    return std::make_unique<Shape>(std::make_unique<btCapsuleShape>(ScaledRadius(Radius, scale), length),
                                   (From + To) * scale / 2.f,
                                   length > 0 ? engine::FromToRotation(engine::AxisUp, shaft) : engine::Quat());
}

std::unique_ptr<Shape> MeshCollider::BuildShape(Vec3 scale) const {
    const render::TriangleMesh& solid = render::LoadModel(Model).Solid;
    if (solid.Indices.empty()) {
        engine::LogError("{}: the model \"{}\" has no solid part", Owner().Path(), Model);
        return std::make_unique<Shape>(std::make_unique<btSphereShape>(LeastSize));
    }
    std::vector<Vec3> corners;
    for (const int index : solid.Indices) corners.push_back(solid.Points[index] * scale);
    return std::make_unique<Shape>(corners);
}

}  // namespace physics
