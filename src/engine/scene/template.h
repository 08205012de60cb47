#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace engine {

/// Makes the objects of content/templates/<path>.yaml, as the last child of `parent` and with the template's own local
/// pose. Creation and enable callbacks run before it returns. A missing or broken template is logged as an error and
/// gives an empty handle.
Handle<Object> Instantiate(std::string_view path, Handle<Object> parent = {});
/// The same, placed in the world before any callback runs.
Handle<Object> Instantiate(std::string_view path, Vec3 position, Quat rotation, Handle<Object> parent = {});
/// The same, from an expanded recipe.
Handle<Object> InstantiateRecipe(const Node& recipe, Handle<Object> parent = {});

bool TemplateExists(std::string_view path);

/// Builds a template or scene recipe without waking it, and throws it away: a ContentError tells what is wrong with it.
void ValidateRecipe(const Node& recipe);

/// Copies a live subtree, with its declared fields and template bindings, as the last child of `parent`. References
/// into the subtree lead into the copy. The copy has the original's name and local pose.
Handle<Object> Clone(Object& original, Handle<Object> parent);

/// Clones a component's object and gives that component of the copy.
template <class T>
requires(!std::is_same_v<T, Object>) Handle<T> Clone(T& original, Handle<Object> parent) {
    return Clone(original.Owner(), parent)->template Get<T>();
}

/// A field that names a template, which must exist.
struct TemplatePath {
    std::string Path;

    static constexpr bool Required = true;
    void Read(const Node& node, const ReadContext& context);
};

/// Makes a scene's root objects. Scenes::Load is the way to change scenes.
void InstantiateScene(const Node& recipe);

}  // namespace engine
