#pragma once

class GameManager;

namespace kdtool {

/// Equips a survivor and weapons whose power together comes as near as it can, from below, to that share of the
/// stage's recommended power. What a new game begins with is the least. Returns the power reached.
int Outfit(GameManager& hub, int stageIdx, float share);

}  // namespace kdtool
