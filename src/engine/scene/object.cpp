/*
 * Keeps the tree of objects, with their poses and components. Poses are stored relative to the
 * parent; the world pose is worked out on demand and kept until Moved marks it stale, together
 * with those below. Code that changes a local pose or a parent must therefore call Moved, and
 * raise Reaches where the radius from Whereabouts may change. Lifecycle holds the roots and makes
 * the callbacks, so changes of activity, parent or components end in its Refresh.
 */
#include "engine/scene/object.h"

#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"

namespace engine {
namespace {

/// Breadth first, so that the nearest match wins.
Handle<Object> FindAmong(std::vector<Object*> queue, std::string_view path, Search search) {
    const size_t slash = path.find('/');
    for (size_t i = 0; i < queue.size(); ++i) {
        Object& object = *queue[i];
        // Only the object's own switch counts, so a search from an inactive object still finds
        // children that are switched on. Nothing below a skipped object is queued.
        if (search == Search::ActiveOnly && !object.IsActiveSelf()) continue;
        if (object.Name() == path.substr(0, slash)) {
            if (slash == path.npos) return object;
            // A match that leads nowhere does not end the search: for "A/B", an A without a B is
            // passed over and a farther A may still serve.
            if (const Handle<Object> found = object.Find(path.substr(slash + 1), search)) return found;
        }
        queue.insert(queue.end(), object.Children().begin(), object.Children().end());
    }
    return {};
}

float Reciprocal(float value) {
    // A scale of 0 cannot be undone; giving 0 keeps infinities out of poses.
    return value == 0 ? 0 : 1 / value;
}

Vec3 Divide(Vec3 value, Vec3 by) {
    return value * Vec3(Reciprocal(by.x), Reciprocal(by.y), Reciprocal(by.z));
}

/// The most that a scale can stretch a length, whatever the turns around it.
inline float Stretch(Vec3 scale) {
    return std::max(std::abs(scale.x), std::max(std::abs(scale.y), std::abs(scale.z)));
}

}  // namespace

Object::Object(std::string name) : Label(std::move(name)) {
    static const LayerMask defaultLayer = LayerMask::Of("Default");
    OwnLayer = defaultLayer;
}

Object::~Object() {
    // The parent's list is not touched here, so the object must be taken out of it first, as
    // DestroyNow does.
    for (Object* child : Below) delete child;
    for (Component* component : Parts) delete component;
}

std::string Object::Path() const {
    return Above ? Above->Path() + "/" + Label : Label;
}

void Object::SetLayerOfSubtree(std::string_view layer) {
    for (Object* object : Subtree(Search::IncludeInactive)) object->SetLayer(layer);
}

void Object::SetActive(bool active) {
    // Below an inactive parent only the switch changes: Refresh finds Active still false and calls
    // nothing.
    if (std::exchange(ActiveSelf, active) != active) SystemOf<Lifecycle>().Refresh(*this);
}

// Hierarchy

Object& Object::Root() {
    return Above ? Above->Root() : *this;
}

Object& Object::Top() {
    Object* top = this;
    while (top->Above && top->Above->Above) top = top->Above;
    return *top;
}

std::vector<Object*>& Object::Siblings() const {
    return Above ? Above->Below : SystemOf<Lifecycle>().Roots;
}

void Object::SetParent(Handle<Object> parent, Keep keep) {
    // A loop in the tree would make the walks up and down it endless.
    if (parent && parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot be put below itself");
    // A copy, taken while the old parent still counts, because the steps below overwrite the
    // stored pose.
    const WorldPose before = Placed();
    const Vec3 scaleBefore = Scale();
    std::erase(Siblings(), this);
    // Root() follows Above, so this counts for the root being left, and the same line after the
    // change for the one joined.
    ++Root().Reaches;
    Above = parent.Get();
    ++Root().Reaches;
    Siblings().push_back(this);
    Moved();
    if (keep == Keep::WorldPose) {
        SetPosition(Vec3(before.Matrix[3]));
        SetRotation(before.Rotation);
        // A world scale of 6 below a parent of scale 2 becomes a local scale of 3.
        SetLocalScale(Above ? Divide(scaleBefore, Above->Scale()) : scaleBefore);
    }
    SystemOf<Lifecycle>().Refresh(*this);
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (Above && Above->IsWithin(ancestor));
}

Handle<Object> Object::Child(int index) const {
    return index >= 0 && index < ChildCount() ? Below[index] : nullptr;
}

int Object::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>& siblings = Siblings();
    std::erase(siblings, this);
    // The range is that of the list without this object: with three siblings two remain, and any
    // index above 2 puts it last.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

Handle<Object> Object::Find(std::string_view path, Search search) const {
    return FindAmong(Below, path, search);
}

std::vector<Object*> Object::Subtree(Search search) {
    std::vector<Object*> objects;
    AppendSubtree(objects, search);
    return objects;
}

void Object::AppendSubtree(std::vector<Object*>& objects, Search search) {
    // Active includes the ancestors, so an object below an inactive one gives an empty list.
    if (search == Search::ActiveOnly && !Active) return;
    objects.push_back(this);
    for (Object* child : Below) child->AppendSubtree(objects, search);
}

// Pose

void Object::SetLocalPosition(Vec3 position) {
    if (std::exchange(Local.Position, position) == position) return;
    // The offset of an object just below a root is left out, because Whereabouts centres its
    // sphere there and the radius does not depend on it.
    if (Above && Above->Above) ++Top().Reaches;
    Moved();
}

void Object::SetLocalRotation(Quat rotation) {
    if (Local.Rotation == rotation) return;
    // Unit length is what lets a conjugate serve as the inverse in SetRotation and ToLocal.
    Local.Rotation = glm::normalize(rotation);
    Moved();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(Local.Scale, scale) == scale) return;
    ++Top().Reaches;
    Moved();
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(Above ? Above->ToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
    SetLocalRotation(Above ? glm::conjugate(Above->Rotation()) * rotation : rotation);
}

void Object::LookAt(Vec3 target, Vec3 up) {
    const Vec3 toward = Normalized(target - Position());
    if (toward != Vec3()) SetRotation(LookRotation(toward, up));
}

// Undoes each pose from the root down: offset, then turn, then scale. With a parent at x = 10 of
// scale 2 and no turn, world x = 16 becomes (16 - 10) / 2 = 3.
Vec3 Object::ToLocal(Vec3 worldPoint) const {
    const Vec3 inParent = Above ? Above->ToLocal(worldPoint) : worldPoint;
    return Divide(glm::conjugate(Local.Rotation) * (inParent - Local.Position), Local.Scale);
}

void Object::Place() const {
    Mat4 local = glm::mat4_cast(Local.Rotation);
    // Scaling the columns makes the scale act before the turn, along the object's own axes.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= Local.Scale[axis];
    local[3] = Vec4(Local.Position, 1);

    const uint32_t version = InWorld.Version + 1;
    if (Above) {
        // This places any stale ancestors first.
        const WorldPose& parent = Above->Placed();
        InWorld = {parent.Matrix * local, parent.Rotation * Local.Rotation, version, false};
    } else {
        InWorld = {local, Local.Rotation, version, false};
    }
}

Sphere Object::Whereabouts() const {
    if (!Above) return {Position()};
    // Going up, `reach` is in the units of the object reached: its own offset in its parent, plus what lies below it
    // stretched by its scale. The object just below the root, the hips of a figure, is put where it is.
    float reach = 0;
    // Take a hand 1 away from an arm, which has scale 2 and lies 3 from the hips. Its reach is 1
    // at first, then 3 + 2 * 1 = 5. The loop stops at the hips, so their scale and the root's are
    // applied at the end.
    const Object* top = this;
    for (; top->Above->Above; top = top->Above) {
        reach = glm::length(top->Local.Position) + Stretch(top->Local.Scale) * reach;
    }
    const Object& root = *top->Above;
    return {root.ToWorld(top->Local.Position), Stretch(root.Local.Scale) * Stretch(top->Local.Scale) * reach};
}

// Placing an object places its ancestors too, so a fresh one never lies below a stale one and the
// walk can stop early.
void Object::Moved() {
    // Everything below a stale object is stale already.
    if (std::exchange(InWorld.Stale, true)) return;
    for (Object* child : Below) child->Moved();
}

// Components and messages

Component& Object::AttachQuietly(std::unique_ptr<Component> component) {
    component->Holder = this;
    ++PartsVersion;
    return *Parts.emplace_back(component.release());
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& attached = AttachQuietly(std::move(component));
    SystemOf<Lifecycle>().Refresh(attached);
    return attached;
}

void Object::Send(std::string_view method, const Argument& argument) {
    // Both tests are made anew for each component, since a called method may add components or
    // switch the object off.
    for (size_t i = 0; i < Parts.size() && Active; ++i) Parts[i]->Call(method, argument);
}

void Object::Broadcast(std::string_view method, const Argument& argument) {
    // The list is gathered before the first call, so objects added meanwhile are not told; Send
    // passes over those switched off.
    for (Object* object : Subtree()) object->Send(method, argument);
}

// The world's objects

Object& NewObject(std::string name, Handle<Object> parent) {
    Object& object = SystemOf<Lifecycle>().MakeDormant(std::move(name), parent.Get());
    SystemOf<Lifecycle>().Refresh(object);
    return object;
}

void ShowOnly(const std::vector<Handle<Object>>& objects, int index) {
    // An empty handle throws here, and the objects after it keep their state.
    for (int i = 0; i < std::ssize(objects); ++i) objects[i]->SetActive(i == index);
}

Handle<Object> Find(std::string_view path, Search search) {
    return FindAmong(RootObjects(), path, search);
}

const std::vector<Object*>& RootObjects() {
    return SystemOf<Lifecycle>().Roots;
}

void Destroy(Handle<Object> object, float afterSeconds) {
    if (object) SystemOf<Lifecycle>().Doom(*object, afterSeconds);
}

void Destroy(Handle<Component> component) {
    if (component) SystemOf<Lifecycle>().Doom(*component);
}

void KeepAcrossScenes(Object& object) {
    // An object with a parent leaves it and keeps its world pose.
    SystemOf<Lifecycle>().MakeLasting(object);
}

}  // namespace engine
