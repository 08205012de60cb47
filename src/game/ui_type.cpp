/*
 * Turns an object's name into its eUIType by cutting out the kind and comparing in lower case.
 */
#include "game/ui_type.h"

#include <algorithm>

#include "engine/core/strings.h"

std::optional<eUIType> UITypeNamed(std::string name, std::string_view kind) {
    // Removes every occurrence; kind must not be empty, or this never ends.
    for (size_t at; (at = name.find(kind)) != std::string::npos;) name.erase(at, kind.size());
    const auto& types = engine::EnumValues<eUIType>();
    const auto type = std::ranges::find(types, engine::ToLower(name),
                                        [](eUIType value) { return engine::ToLower(engine::EnumName(value)); });
    return type == types.end() ? std::nullopt : std::optional(*type);
}
