#pragma once

#include <span>

#include "engine/render/model/shell.h"
#include "engine/render/model/style.h"

namespace render {

/// Where a part stands in its model.
struct Placement {
    engine::Mat4 Transform{1};
    bool SwapsSides = false;  ///< Inside a mirror image, bones of the left stand for those of the right.
};

/// Adds a shell to the model. `sections` has the style of each of its sections, and the first is that of the whole.
void AddShell(Model& model, Shell shell, std::span<const Style> sections, const Placement& placement, Dice& dice);

}  // namespace render
