#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/argument.h"
#include "engine/scene/handle.h"
#include "engine/scene/layer.h"

namespace engine {

class Component;

namespace detail {

/// `Part` stands for Component, which is not complete here. A final class can only match exactly, and comparing types
/// costs far less than a cast that fails.
template <class T, class Part>
T* Match(Part* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace detail

enum class Search { ActiveOnly, IncludeInactive };

/// What stays as it is when an object gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A named node of the scene, with a pose, children and components. Make one with NewObject or Instantiate.
class Object final : public Entity {
public:
    ~Object() override;

    // Identity

    const std::string& Name() const { return Label; }
    void SetName(std::string name) { Label = std::move(name); }
    std::string Path() const;  ///< "Root/Child/This"

    const std::string& Tag() const { return TagName; }
    void SetTag(std::string tag) { TagName = std::move(tag); }

    LayerMask Layer() const { return OwnLayer; }
    void SetLayer(std::string_view layer) { OwnLayer = LayerMask::Of(layer); }
    void SetLayer(LayerMask layer) { OwnLayer = layer; }
    void SetLayerOfSubtree(std::string_view layer);

    // Activity

    /// Switched on, as are all its ancestors.
    bool IsActive() const { return Active; }
    bool IsActiveSelf() const { return ActiveSelf; }
    void SetActive(bool active);

    // Hierarchy

    Handle<Object> Parent() const { return Above; }
    Object& Root();
    /// The object just below the root that holds this one, or the root itself.
    Object& Top();
    /// It becomes the last child. An empty parent makes it a root.
    void SetParent(Handle<Object> parent, Keep keep = Keep::WorldPose);
    bool IsWithin(const Object& ancestor) const;  ///< True for itself too.

    /// Destroyed children stay until the frame ends. Copy the list before a loop that adds or moves children.
    const std::vector<Object*>& Children() const { return Below; }
    int ChildCount() const { return static_cast<int>(Below.size()); }
    Handle<Object> Child(int index) const;  ///< Empty when out of range.

    int SiblingIndex() const;
    void SetSiblingIndex(int index);  ///< Held within range.
    void MoveToFirst() { SetSiblingIndex(0); }
    void MoveToLast() { SetSiblingIndex(INT32_MAX); }

    /// The nearest descendant of that name. In "A/B", B is in turn any descendant of A.
    Handle<Object> Find(std::string_view path, Search search = Search::ActiveOnly) const;
    /// Itself and all below it, parents first.
    std::vector<Object*> Subtree(Search search = Search::ActiveOnly);

    // Pose relative to the parent

    Vec3 LocalPosition() const { return Local.Position; }
    Quat LocalRotation() const { return Local.Rotation; }
    Vec3 LocalEuler() const { return ToEuler(Local.Rotation); }
    Vec3 LocalScale() const { return Local.Scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    // Pose in the world

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const { return Placed().Rotation; }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the local scales, axis by axis. It places nothing, so it stays cheap while the pose is stale.
    Vec3 Scale() const { return Above ? Above->Scale() * Local.Scale : Local.Scale; }
    Vec3 Forward() const { return Rotation() * AxisForward; }
    Vec3 Right() const { return Rotation() * AxisRight; }
    Vec3 Up() const { return Rotation() * AxisUp; }
    const Mat4& WorldMatrix() const { return Placed().Matrix; }
    /// Changes whenever the world pose may have.
    uint32_t PoseVersion() const { return Placed().Version; }
    /// A sphere sure to hold Position(), had without placing anything below the root: for passing over what is
    /// plainly out of reach before working out where it is.
    Sphere Whereabouts() const;
    /// The radius of the Whereabouts of anything below a root may have changed only when the ReachesVersion of the
    /// root, or of the object just below it that holds it, has. A root's changes with its own scale, and for the root
    /// that an object leaves and the one that it joins when it is given another parent. That of an object just below a
    /// root changes with a scale at or below it, or an offset deeper than it. Turning and moving objects leave both
    /// alone, and a change within one figure leaves the others' alone.
    uint32_t ReachesVersion() const { return Reaches; }

    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void LookAt(Vec3 target, Vec3 up = AxisUp);
    /// Moves along its own axes.
    void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
    /// Turns about its own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(Local.Rotation * FromEuler(degrees)); }

    Vec3 ToWorld(Vec3 localPoint) const { return Vec3(WorldMatrix() * Vec4(localPoint, 1)); }
    Vec3 ToLocal(Vec3 worldPoint) const;

    // Components. A search matches derived classes too, and gives an empty handle when nothing does.

    /// On an active object its OnCreate and OnEnable run before this returns.
    template <class T, class... Args>
    T& Add(Args&&... arguments) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(arguments)...)));
    }

    template <class T>
    Handle<T> Get() const {
        for (Component* component : Parts) {
            if (T* match = detail::Match<T>(component)) return match;
        }
        return {};
    }

    /// On itself or the nearest ancestor that has one.
    template <class T>
    Handle<T> GetInParents() const {
        const Handle<T> own = Get<T>();
        return own || !Above ? own : Above->GetInParents<T>();
    }

    /// On itself or below, parents first.
    template <class T>
    Handle<T> GetInChildren(Search search = Search::ActiveOnly) {
        for (Object* object : Subtree(search)) {
            if (const Handle<T> match = object->Get<T>()) return match;
        }
        return {};
    }

    template <class T>
    std::vector<Handle<T>> GetAllInChildren(Search search = Search::ActiveOnly) {
        std::vector<Handle<T>> matches;
        for (Object* object : Subtree(search)) {
            for (Component* component : object->Parts) {
                if (T* match = detail::Match<T>(component)) matches.emplace_back(match);
            }
        }
        return matches;
    }

    const std::vector<Component*>& Components() const { return Parts; }
    /// Changes whenever a component is added or removed.
    uint32_t ComponentsVersion() const { return PartsVersion; }

    // Messages call the method of that name (see METHODS) on active objects, at once. None need have it.

    void Send(std::string_view method, const Argument& argument = {});
    /// To itself and all below it.
    void Broadcast(std::string_view method, const Argument& argument = {});

private:
    friend class Lifecycle;
    friend class TemplateBuilder;

    struct LocalPose {
        Vec3 Position;
        Quat Rotation;
        Vec3 Scale{1};
    };

    struct WorldPose {
        Mat4 Matrix;
        Quat Rotation;
        uint32_t Version = 0;
        bool Stale = true;
    };

    explicit Object(std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    Component& AttachQuietly(std::unique_ptr<Component> component);
    std::vector<Object*>& Siblings() const;
    void AppendSubtree(std::vector<Object*>& objects, Search search);
    const WorldPose& Placed() const {
        if (InWorld.Stale) Place();
        return InWorld;
    }
    void Place() const;
    void Moved();

    std::string Label;
    std::string TagName;
    LayerMask OwnLayer;
    bool ActiveSelf = true;
    bool Active = false;
    bool Lasting = false;

    Object* Above = nullptr;
    std::vector<Object*> Below;     ///< Owned.
    std::vector<Component*> Parts;  ///< Owned.
    uint32_t PartsVersion = 0;
    uint32_t Reaches = 0;

    LocalPose Local;
    mutable WorldPose InWorld;
};

/// An empty, active object.
Object& NewObject(std::string name, Handle<Object> parent = {});

/// Shows the object at `index` and hides the others; an index out of range hides them all.
void ShowOnly(const std::vector<Handle<Object>>& objects, int index);

/// Searches the whole world as Object::Find does, roots first.
Handle<Object> Find(std::string_view path, Search search = Search::ActiveOnly);

const std::vector<Object*>& RootObjects();

/// The first T in the world.
template <class T>
Handle<T> FindComponent(Search search = Search::ActiveOnly) {
    for (Object* root : RootObjects()) {
        if (const Handle<T> match = root->GetInChildren<T>(search)) return match;
    }
    return {};
}

/// Destroys it, with all below it, when the frame ends; until then it lives as before. An empty handle is ignored.
void Destroy(Handle<Object> object, float afterSeconds = 0);
/// Removes one component when the frame ends.
void Destroy(Handle<Component> component);

/// Makes it a root that scene changes leave alone.
void KeepAcrossScenes(Object& object);

}  // namespace engine
