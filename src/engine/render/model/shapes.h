#pragma once

#include <optional>
#include <string_view>

#include "engine/core/node.h"
#include "engine/render/model/shell.h"

namespace render {

/// The form that one part of a recipe describes; nothing for a part that has no shape key. A text that is about
/// to be `mirrored` is written backward, so that it reads.
std::optional<Shell> ReadShape(const engine::Node& part, int sides, bool mirrored);

/// Whether the key names a shape or one of a shape's measures.
bool IsShapeKey(std::string_view key);

}  // namespace render
