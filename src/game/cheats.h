#pragma once

/// Short cuts through the game, for the cheat panel and for tests.
namespace cheats {

/// Clears the scenario stages from the first on, as many as asked for and the table holds.
void ClearStages(int count);
void ClearDefenseStages(int count);

/// Brings quests to their targets and leaves their rewards to be claimed.
void CompleteChapterQuests();
void CompleteDailyQuests();

/// Raises everything owned to its top grade and level.
void MaximizeCharacters();
void MaximizeWeapons();

}  // namespace cheats
