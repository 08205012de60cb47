#pragma once

#include <functional>
#include <string_view>

namespace kdtool {

/// Fills a board of each store with `players` players, then times requests to a leaderboard server on loopback that
/// serves it: the server's start, a player's rank, his neighbours, and a low player's post. Reports the start and the
/// median of each kind of request in milliseconds, with names such as "leaderboard_sqlite_rank_ms".
void MeasureLeaderboard(int players, const std::function<void(std::string_view name, double value)>& report);
/// The time of honest queries while 600 connections from 20 addresses hold the board's gate idle or dripping, and 16
/// ask for its largest answer and never read it.
void MeasureSiegedLeaderboard(const std::function<void(std::string_view name, double value)>& report);

}  // namespace kdtool
