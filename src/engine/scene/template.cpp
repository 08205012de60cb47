/*
 * Turns recipes and live objects into new object trees. Build makes dormant objects, queues their
 * components in Unbound and binds fields only when the whole tree stands, so a reference can name
 * an object that comes later in the recipe. Copy does the same for a live subtree, with a map from
 * originals to twins. Waking comes last, through Wake for one root or Unpack for a scene's roots.
 * Instantiate and InstantiateRecipe build under a guard in BuildOrReport; InstantiateScene,
 * ValidateRecipe and Clone add none, so exceptions reach their callers.
 */
#include "engine/scene/template.h"

#include <set>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/recipe.h"
#include "engine/core/strings.h"
#include "engine/scene/lifecycle.h"

namespace engine {

/// Builds objects in three passes: all are made, then all fields are bound, and only then are they woken.
class TemplateBuilder {
public:
    /// Gives a dormant subtree, or throws and leaves nothing behind.
    static Object& Build(const Node& recipe, Object* parent, std::string_view defaultName, bool firstBuild = true) {
        Object& root = SystemOf<Lifecycle>().MakeDormant(std::string(defaultName), parent);
        try {
            TemplateBuilder builder;
            builder.Fill(root, recipe);
            for (const auto& [component, source] : builder.Unbound) Bind(*component, source, firstBuild);
        } catch (...) {
            SystemOf<Lifecycle>().DestroyNow(root);
            throw;
        }
        return root;
    }

    // Makes all twins before it copies any field, so the map is complete when references are
    // redirected, and calls OnCloned once every twin has its fields. Components without a type are
    // left out.
    static Object& Copy(Object& original, Object* parent) {
        CloneMap copies;
        std::vector<std::pair<Component*, Component*>> components;
        // The list is taken first, since the copy may go inside the original.
        for (Object* source : original.Subtree(Search::IncludeInactive)) {
            Object* above = source == &original ? parent : static_cast<Object*>(copies.at(source->Above));
            Object& copy = CopyAlone(*source, above);
            copies[source] = &copy;
            for (Component* component : source->Parts) {
                if (!component->Type()) continue;
                Component& twin = copy.AttachQuietly(component->Type()->Create());
                copies[component] = &twin;
                components.emplace_back(component, &twin);
            }
        }
        for (const auto& [source, twin] : components) CopyFields(*source, *twin, copies);
        for (const auto& [source, twin] : components) twin->OnCloned(*source);
        return static_cast<Object&>(*copies.at(&original));
    }

    /// Turns the children of a dormant object into roots and wakes them as one.
    static void Unpack(Object& holder) {
        Lifecycle& lifecycle = SystemOf<Lifecycle>();
        // Taken out first, so that destroying the holder does not take the children with it.
        const std::vector<Object*> roots = std::exchange(holder.Below, {});
        lifecycle.DestroyNow(holder);
        for (Object* root : roots) {
            root->Above = nullptr;
            lifecycle.Roots.push_back(root);
        }
        lifecycle.Refresh(roots);
    }

private:
    void Fill(Object& object, const Node& recipe) {
        for (const auto& [key, value] : recipe.Entries()) {
            if (key == "children" || SetProperty(object, key, value)) continue;
            const ComponentType* type = ComponentType::Find(key);
            if (!type) value.Fail(fmt::format("unknown component '{}'", key));
            // A list attaches one component per item, so a list of two gives two components of the
            // type; any other value counts as a single item.
            for (const Node& source : value.IsList() ? std::span(value.Items()) : std::span(&value, 1)) {
                Unbound.emplace_back(&object.AttachQuietly(type->Create()), source);
            }
        }
        for (const Node& child : recipe["children"].Items()) {
            Fill(SystemOf<Lifecycle>().MakeDormant("", &object), child);
        }
    }

    // Tells whether the key belonged to the object itself; if not, Fill takes it for a component
    // type. The key slot is accepted but sets nothing.
    static bool SetProperty(Object& object, std::string_view key, const Node& value) {
        if (key == "name") {
            object.SetName(value.Text());
        } else if (key == "active") {
            object.ActiveSelf = value.Flag();
        } else if (key == "tag") {
            object.SetTag(value.Text());
        } else if (key == "layer") {
            object.SetLayer(value.Text());
        } else if (key == "position") {
            object.SetLocalPosition(value.As<Vec3>());
        } else if (key == "rotation") {
            object.SetLocalRotation(value.As<Quat>());
        } else if (key == "scale") {
            object.SetLocalScale(value.As<Vec3>());
        } else {
            return key == "slot";
        }
        return true;
    }

    static void Bind(Component& component, Node source, bool firstBuild) {
        std::vector<Field> fields = component.Fields();
        fields.push_back({"enabled", &component.Enabled, &FieldTypeOf<bool>});
        // A bare scalar is shorthand for the first field: if that is Speed, the value 3 becomes a
        // map with Speed set to 3. Since enabled was added last, it is the target only for a
        // component that declares no fields.
        if (source.IsScalar()) source = Node::Map({{std::string(fields[0].Name), source}}, source.Place());
        try {
            ReadFields(source, fields, {&component.Owner()});
            component.OnLoad(source);
            if (firstBuild) component.OnFirstLoad(source);
        } catch (const ContentError& error) {
            throw ContentError(
                fmt::format("{} ({} on {})", error.what(), component.Type()->Name, component.Owner().Path()));
        }
    }

    static Object& CopyAlone(const Object& source, Object* parent) {
        Object& copy = SystemOf<Lifecycle>().MakeDormant(source.Label, parent);
        copy.TagName = source.TagName;
        copy.OwnLayer = source.OwnLayer;
        copy.ActiveSelf = source.ActiveSelf;
        copy.Local = source.Local;
        return copy;
    }

    // Pairs the two lists by index, which works because both components have the same type.
    // Enabled is not among the Fields() and is copied apart.
    static void CopyFields(Component& source, Component& twin, const CloneMap& copies) {
        const std::vector<Field> from = source.Fields(), to = twin.Fields();
        for (size_t i = 0; i < to.size(); ++i) to[i].Type->Copy(to[i].Address, from[i].Address, copies);
        twin.Enabled = source.Enabled;
    }

    std::vector<std::pair<Component*, Node>> Unbound;
};

namespace {

Object* BuildOrReport(const auto& recipe, Handle<Object> parent, std::string_view name, bool firstBuild = true) {
    Object* root = nullptr;
    Guarded(nullptr, [&] { root = &TemplateBuilder::Build(recipe(), parent.Get(), name, firstBuild); });
    return root;
}

Object* BuildOrReport(std::string_view path, Handle<Object> parent) {
    // A template builds the same objects every time, so what its first build proved holds for the later ones.
    static std::set<std::string, std::less<>> built;
    static int revision = content::Revision();
    // A new content revision voids what was proved, so each template's next build counts as a
    // first one and runs OnFirstLoad again.
    if (std::exchange(revision, content::Revision()) != content::Revision()) built.clear();
    const auto recipe = [path] { return content::LoadRecipe("templates", path); };
    // By default the root is named after the last part of the path: ui/button gives button.
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
    Object* root = BuildOrReport(recipe, parent, path.substr(path.rfind('/') + 1), !built.contains(path));
    // Entered only on success, so a template that failed gets the full first build on the next
    // try.
    if (root) built.emplace(path);
    return root;
}

Handle<Object> Wake(Object* root) {
    if (root) SystemOf<Lifecycle>().Refresh(*root);
    return root;
}

/// The objects within `scope`, itself included, that a reference names.
std::vector<Object*> Matches(Object& scope, std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string_view last = path.substr(slash + 1);
    if (last.find('*') == last.npos) {
        const size_t firstSlash = path.find('/');
        Handle<Object> found;
        // With a scope named Panel, the path Panel/Title first looks for Title inside the scope.
        // Failing that, the whole path is sought below the scope, and last the scope's own name is
        // compared.
        if (scope.Name() == path.substr(0, firstSlash) && slash != path.npos) {
            found = scope.Find(path.substr(firstSlash + 1), Search::IncludeInactive);
        }
        if (!found) found = scope.Find(path, Search::IncludeInactive);
        if (!found && scope.Name() == path) found = scope;
        return found ? std::vector{found.Get()} : std::vector<Object*>();
    }
    const std::vector<Object*> holders =
        slash == path.npos ? std::vector{&scope} : Matches(scope, path.substr(0, slash));
    if (holders.empty()) return {};
    if (last == "*") return holders[0]->Children();
    std::vector<Object*> objects = holders[0]->Subtree(Search::IncludeInactive);
    std::erase_if(objects,
                  [&](Object* object) { return object == holders[0] || !MatchesPattern(object->Name(), last); });
    return objects;
}

// Climbs from the owner towards the root and stops at the first scope with a match, so the nearest
// one wins. On a root object, parent is looked up like any other name.
std::vector<Object*> Referenced(Object& owner, std::string_view path) {
    if (path == "self") return {&owner};
    if (path == "parent" && owner.Parent()) return {owner.Parent().Get()};
    for (Handle<Object> scope = owner; scope; scope = scope->Parent()) {
        if (std::vector<Object*> found = Matches(*scope, path); !found.empty()) return found;
    }
    return {};
}

}  // namespace

std::vector<Entity*> detail::ResolveReference(const Node& reference, const ReadContext& context, EntityPicker pick,
                                              bool several) {
    // One null entry, not an empty list: the reference did resolve, to nothing.
    if (reference.Is("none")) return {nullptr};
    const std::string& path = reference.Text();
    const std::vector<Object*> objects = context.Owner ? Referenced(*context.Owner, path) : std::vector<Object*>();
    if (objects.empty()) reference.Fail(fmt::format("there is no object '{}'", path));

    std::vector<Entity*> entities;
    for (Object* object : objects) {
        // Objects without the wanted component are passed over, so a pattern that matches three
        // may yield two. It fails if none is left, or if several are where one is wanted.
        if (Entity* entity = pick(*object)) entities.push_back(entity);
    }
    if (entities.empty()) reference.Fail(fmt::format("'{}' lacks the component wanted", objects[0]->Path()));
    if (entities.size() > 1 && !several) reference.Fail(fmt::format("'{}' names more than one object", path));
    return entities;
}

Handle<Object> Instantiate(std::string_view path, Handle<Object> parent) {
    return Wake(BuildOrReport(path, parent));
}

Handle<Object> Instantiate(std::string_view path, Vec3 position, Quat rotation, Handle<Object> parent) {
    Object* root = BuildOrReport(path, parent);
    if (root) {
        // OnLoad has already run with the template's own pose; the callbacks that Wake sets off
        // see this one.
        root->SetPosition(position);
        root->SetRotation(rotation);
    }
    return Wake(root);
}

Handle<Object> InstantiateRecipe(const Node& recipe, Handle<Object> parent) {
    return Wake(BuildOrReport([&] { return recipe; }, parent, ""));
}

void InstantiateScene(const Node& recipe) {
    // The root is only a holder that Unpack destroys, so a property or component on it would be
    // lost. While fields are bound it is the common parent through which one scene root can refer
    // to another.
    recipe.AllowOnly({"children"});
    TemplateBuilder::Unpack(TemplateBuilder::Build(recipe, nullptr, "scene"));
}

bool TemplateExists(std::string_view path) {
    return content::Exists(fmt::format("templates/{}.yaml", path));
}

void ValidateRecipe(const Node& recipe) {
    // Builds as a first build, so the OnFirstLoad checks run as well.
    SystemOf<Lifecycle>().DestroyNow(TemplateBuilder::Build(recipe, nullptr, "root"));
}

Handle<Object> Clone(Object& original, Handle<Object> parent) {
    return Wake(&TemplateBuilder::Copy(original, parent.Get()));
}

void TemplatePath::Read(const Node& node, const ReadContext&) {
    Path = node.Text();
    if (!TemplateExists(Path)) node.Fail(fmt::format("there is no template '{}'", Path));
}

}  // namespace engine
