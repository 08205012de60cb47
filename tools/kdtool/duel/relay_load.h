#pragma once

namespace kdtool {

/// The 99th percentile, in milliseconds, of the time that a call takes from one player to the other while one relay on
/// loopback carries that many matches, each at a real match's message rate.
double MeasureRelayDelay(int matches);

}  // namespace kdtool
