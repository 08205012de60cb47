#pragma once

#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/model.h"

namespace render {

/// Draws a model at its object. The model is built when first needed.
class Mesh : public Drawable {
public:
    const render::Model& Built() const;
    void AddTo(DrawList& list) override;

    std::string Model;   ///< A path under content/models.
    engine::Node With;   ///< Arguments for the recipe.
    int Variants = 1;    ///< One of this many is drawn, the same for all meshes with one parent.
    engine::Color Tint;  ///< Alpha below 1 makes it translucent.
    float Rim = 0.15f;   ///< How strongly its outline is lit.
    FIELDS(Model, With, Variants, Tint, Rim)

protected:
    void OnLoad(const engine::Node& source) override;
    void Add(DrawList& list, std::vector<engine::Mat4> bones, engine::Vec3 centre, float radius) const;

private:
    mutable const render::Model* Cached = nullptr;
};

/// A mesh that follows bones: objects found by name, whose poses in the template are the model's rest pose.
class SkinnedMesh : public Mesh {
public:
    SkinnedMesh() { Rim = 1; }
    void AddTo(DrawList& list) override;

    float Shadow = 0;  ///< The radius of a soft shadow on the ground below its bones.
    FIELDS(Shadow)

private:
    struct Bone {
        engine::Handle<engine::Object> Joint;
        engine::Mat4 FromModel;
    };

    void OnLoad(const engine::Node& source) override;
    void OnCreate() override;
    /// Returns the name of a bone that is missing, if any.
    std::string Bind();
    void AddShadow(DrawList& list, const Bounds& joints) const;

    std::vector<Bone> Bones;
};

/// The box round all active meshes on and below an object, in that object's space.
Bounds MeshBounds(engine::Object& root);

}  // namespace render
