#pragma once

#include <string>
#include <string_view>

namespace platform {

/// A random secret of 32 hexadecimal digits that stays in the profile under `key`, made and written at once the first
/// time it is asked for. It does not come from the game's random stream, which a seed gives away.
std::string KeptSecret(std::string_view key);

}  // namespace platform
