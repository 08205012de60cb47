#pragma once

#include <string>
#include <string_view>

namespace friend_code {

inline constexpr size_t Length = 6;
/// Digits and capitals without I, L, O and U, which are easily taken for 1, 1, 0 and V: 32 signs, each once.
inline constexpr std::string_view Letters = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

/// A new room's code, each sign drawn alike from `Letters`.
std::string Draw();
/// What a player has typed, as the code that he means: only letters and digits, in capitals, with I and L read as 1,
/// O as 0 and U as V. Other signs are dropped.
std::string Typed(std::string_view text);

}  // namespace friend_code
