#pragma once

#include <string_view>

#include "engine/core/node.h"

// Recipes are the content files that have reuse and parameters: templates, scenes, models, clips and sounds.
// docs/content.md describes `use`, `with`, `params`, `parts`, `let`, `repeat`, `if`, `override` and expressions.
namespace engine::content {

/// The file "<folder>/<path>.yaml" (or, for "path#name", one of its parts) with everything expanded: what is left is
/// plain data. `use` looks in `useFolder`, by default the same folder. Without arguments the result is cached.
Node LoadRecipe(std::string_view folder, std::string_view path, const Node& arguments = {},
                std::string_view useFolder = {});

/// Expands a recipe that was not loaded from a file.
Node ExpandRecipe(const Node& recipe, std::string_view useFolder);

/// A value from content/constants/, such as "theme.amber".
Node Constant(std::string_view path);

}  // namespace engine::content
