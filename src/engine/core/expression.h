#pragma once

#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace engine::content {

/// The names that a recipe can use at one place. Outermost are the files of content/constants/.
struct Scope {
    const Scope* Outer = nullptr;
    std::vector<Node::Entry> Values;

    Node Lookup(std::string_view name, SourcePlace place) const;
};

/// Replaces "=expression", "$name" and "$(expression)" in a scalar.
Node Substitute(const Node& scalar, const Scope& scope);

/// False for nothing, false, 0, empty text and an empty list.
bool IsTrue(const Node& value);

}  // namespace engine::content
