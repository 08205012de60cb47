/*
 * Puts rigid and skinned models into the draw list as a model, one matrix per bone and a sphere
 * for culling. Built() loads the model on first use, and the other methods go through it. A
 * skinned mesh must bind its bones to objects before it can be drawn, and also adds a soft shadow
 * as a decal.
 */
#include "engine/render/mesh.h"

#include "engine/core/content_files.h"
#include "engine/render/draw_list.h"
#include "engine/render/noise.h"
#include "engine/render/stage.h"

namespace render {

using engine::Mat4;
using engine::Object;
using engine::Vec3;
using engine::Vec4;

REGISTER_COMPONENT(Mesh)
REGISTER_COMPONENT(SkinnedMesh, Mesh)

namespace {

const std::string ShadowPicture = "shadow";

/// The number that the meshes with one parent choose their variant by.
struct VariantChoice : engine::Component {
    uint32_t Number = Dice(Stage::Get().NextSerial()).NextSeed();
};

// The number is kept on the parent, so sibling meshes with equally many variants match. A number
// of 7 gives variant 1 of 3.
int ChooseVariant(Object& mesh, int variants) {
    if (variants <= 1) return 0;
    Object& figure = mesh.Parent() ? *mesh.Parent() : mesh;
    const auto chosen = figure.Get<VariantChoice>();
    return int((chosen ? *chosen : figure.Add<VariantChoice>()).Number % variants);
}

float LargestScale(const Object& object) {
    const Vec3 scale = glm::abs(object.Scale());
    return std::max({scale.x, scale.y, scale.z});
}

// Searches ever wider, from the start object up through its parents, so the nearest bone of that
// name wins.
engine::Handle<Object> FindBone(Object& start, const std::string& name) {
    for (engine::Handle<Object> scope = start; scope; scope = scope->Parent()) {
        if (const auto bone = scope->Find(name, engine::Search::IncludeInactive)) return bone;
    }
    return {};
}

}  // namespace

const Model& Mesh::Built() const {
    // A change to Model, Variants or With after this has no effect.
    if (!Cached) Cached = &LoadModel(Model, ChooseVariant(Owner(), Variants), With);
    return *Cached;
}

void Mesh::OnLoad(const engine::Node& source) {
    // A name such as 'crate#lid' is looked up as models/crate.yaml; without a '#' the whole name
    // is used.
    const std::string file = fmt::format("models/{}.yaml", Model.substr(0, Model.find('#')));
    if (!engine::content::Exists(file)) source.Fail(fmt::format("there is no content/{}", file));
}

void Mesh::AddTo(DrawList& list) {
    const Bounds& extent = Built().Extent;
    // A rigid mesh gives all its bones the object's own matrix.
    Add(list, std::vector(Built().Bones.size(), Owner().WorldMatrix()), Owner().ToWorld(extent.Centre()),
        extent.Radius() * LargestScale(Owner()));
}

void Mesh::Add(DrawList& list, std::vector<Mat4> bones, Vec3 centre, float radius) const {
    if (Built().Indices.empty() || Tint.A <= 0 || !list.From.Sees(centre, radius)) return;
    list.Meshes.push_back({&Built(), std::move(bones), Tint.Rgba(), Rim, centre, radius});
}

void SkinnedMesh::OnLoad(const engine::Node& source) {
    Mesh::OnLoad(source);
    if (const std::string missing = Bind(); !missing.empty()) {
        source.Fail(fmt::format("model '{}' needs a bone '{}'", Model, missing));
    }
}

void SkinnedMesh::OnCreate() {
    // Bones bound in OnLoad() are kept, as binding again would take the present pose for the rest
    // pose.
    if (Bones.empty()) Bind();
}

std::string SkinnedMesh::Bind() {
    Bones.clear();
    for (const std::string& name : Built().Bones) {
        const engine::Handle<Object> joint = name.empty() ? Owner() : FindBone(Owner(), name);
        if (!joint) return name;
        // At this moment joint times FromModel equals the mesh's own matrix, so the model keeps
        // its shape; later only the joint's movement since then shows. Binding must therefore
        // happen in the rest pose.
        Bones.push_back({joint, glm::inverse(joint->WorldMatrix()) * Owner().WorldMatrix()});
    }
    return {};
}

void SkinnedMesh::AddTo(DrawList& list) {
    // A failed Bind() leaves too few bones, and the mesh is not drawn.
    if (Bones.size() != Built().Bones.size()) return;
    std::vector<Mat4> poses;
    Bounds joints;
    for (const Bone& bone : Bones) {
        if (!bone.Joint) return;
        poses.push_back(bone.Joint->WorldMatrix() * bone.FromModel);
        // A ragdoll leaves the mesh's own object behind.
        if (&bone != &Bones.front() || Bones.size() == 1) joints.Add(bone.Joint->Position());
    }
    // The skin reaches beyond the joints, so the model's own radius is added to theirs.
    Add(list, std::move(poses), joints.Centre(), joints.Radius() + Built().Extent.Radius() * LargestScale(Owner()));
    if (Shadow > 0) AddShadow(list, joints);
}

void SkinnedMesh::AddShadow(DrawList& list, const Bounds& joints) const {
    constexpr float Lift = 0.035f, Darkness = 0.72f, GoneAtHeight = 3.5f, StandingReach = 0.5f;
    const float rootHeight = Owner().Position().y;
    const bool isAtRootLevel = std::abs(joints.Min.y - rootHeight) < StandingReach;
    // With the root at 3 and the lowest joint at 3.1, the ground is taken to be 3; with that joint
    // at 3.8 it is taken to be 0.
    const float ground = isAtRootLevel ? rootHeight : 0;
    const float strength = Darkness * (1 - engine::InverseLerp(0, GoneAtHeight, joints.Min.y - ground));
    const Vec3 reach = joints.Size() * 0.4f + Shadow * LargestScale(Owner());
    const Vec3 centre(joints.Centre().x, ground + Lift, joints.Centre().z);
    list.Sprites.push_back({.Picture = &ShadowPicture,
                            .Corners = SpriteDraw::Around(centre, {reach.x, 0, 0}, {0, 0, reach.z}),
                            .Color = {0, 0, 0, strength},
                            .IsDecal = true});
}

Bounds MeshBounds(Object& root) {
    Bounds bounds;
    const Mat4 toRoot = glm::inverse(root.WorldMatrix());
    for (const auto& mesh : root.GetAllInChildren<Mesh>()) {
        const Bounds& extent = mesh->Built().Extent;
        for (int i = 0; i < Bounds::CornerCount && !extent.IsEmpty(); ++i) {
            // Corners go through the world into the root's space, and boxing them again allows for
            // rotation. Without meshes the result stays empty.
            bounds.Add(toRoot * Vec4(mesh->Owner().ToWorld(extent.Corner(i)), 1));
        }
    }
    return bounds;
}

}  // namespace render
