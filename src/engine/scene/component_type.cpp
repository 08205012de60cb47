/*
 * Keeps the registry of component types, found by C++ type or by name, and works out where a
 * component's fields lie.
 */
#include "engine/scene/component_type.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Registry {
    // Owns the types. ByName points into its elements, which an unordered_map does not move when
    // it grows.
    std::unordered_map<std::type_index, ComponentType> ByIdentity;
    std::unordered_map<std::string_view, const ComponentType*> ByName;
};

Registry& Types() {
    // Built on first use, so registrations from static initialisers work in whatever order the
    // source files are initialised.
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentType::Add(const std::type_info& identity, ComponentType type) {
    const ComponentType& kept = Types().ByIdentity.emplace(identity, std::move(type)).first->second;
    // When a name is taken, the first type keeps it; the second can still be found by its
    // identity.
    if (!Types().ByName.emplace(kept.Name, &kept).second) LogError("two components are called {}", kept.Name);
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = Types().ByName.find(name);
    return found == Types().ByName.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Find(const std::type_info& identity) {
    const auto found = Types().ByIdentity.find(identity);
    return found == Types().ByIdentity.end() ? nullptr : &found->second;
}

std::vector<Field> ComponentType::FieldsOf(Component& component) const {
    std::byte* const start = reinterpret_cast<std::byte*>(&component);
    if (!Layout) {
        std::vector<Field> fields;
        AppendFields(component, fields);
        Layout.emplace();
        // Turns addresses into offsets: a field 48 bytes into this component is later found at
        // start + 48 in any other of the type.
        for (const Field& field : fields) {
            Layout->push_back({field.Name, static_cast<std::byte*>(field.Address) - start, field.Type});
        }
    }
    std::vector<Field> fields;
    fields.reserve(Layout->size());
    for (const Place& place : *Layout) fields.push_back({place.Name, start + place.Offset, place.Type});
    return fields;
}

void detail::DropRepeatedFields(std::vector<Field>& fields) {
    std::vector<Field> distinct;
    for (const Field& field : fields) {
        // Compares addresses, not names, and keeps the first entry, so the order of the fields is
        // unchanged.
        if (!std::ranges::count(distinct, field.Address, &Field::Address)) distinct.push_back(field);
    }
    fields = std::move(distinct);
}

}  // namespace engine
