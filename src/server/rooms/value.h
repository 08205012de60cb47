#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace rooms {

/// What can cross the network. Enumerations travel as their number.
using Value = std::variant<int, float, bool, std::string, engine::Vec3, engine::Quat>;
using Values = std::vector<Value>;
using Properties = std::map<std::string, Value>;

}  // namespace rooms
