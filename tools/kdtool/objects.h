#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace kdtool {

/// The active objects that a script means by "Name", "Popup/Name", "Cell_*" or "Cell[2]/Name" (the third Cell).
std::vector<engine::Object*> FindAll(std::string_view path);
/// The first of them; fails when there is none.
engine::Object& FindOne(std::string_view path);

}  // namespace kdtool
