#pragma once

#include "data/table.h"
#include "data/tables/tutorial_rows.h"

namespace nDataTables {

struct cTutorialTable {
    Table<cInGameTutorialStepList> InGameTutorialStepList;
    Table<cTutorialStepList> TutorialStepList;
    FIELDS(InGameTutorialStepList, TutorialStepList)
};

/// The Tutorial group of the game's tables, read from its sheets with the others on first use.
const cTutorialTable& TutorialTable();

/// The one change to the tables while the game runs, kept for the rest of the run: the first step of the first
/// stage's in-battle tutorial becomes the drag guide, over the HUD and without speech.
void SetFirstStageTutorialToDragGuide();

}  // namespace nDataTables
