#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// The headers that sign a post of `body` to `url` with the player's own leaderboard key, which the profile keeps from
/// the first post on, beside the number of the last post. Each post has a number above the last one: the wall clock in
/// milliseconds, or the last one + 1 when the clock is behind it. Empty when the kept key is damaged.
std::vector<std::pair<std::string, std::string>> SignedPostHeaders(std::string_view url, std::string_view body);

/// The public half of the player's leaderboard key, made now when the profile has none yet, so that the rooms can
/// tell the board whose id it is before anyone sees it. Empty when the kept key is damaged.
std::string LeaderboardPublicKey();

}  // namespace platform
