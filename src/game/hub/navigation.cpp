/*
 * Takes the player to a place in the lobby, first checking the stage gate for the draw menus. A
 * closed gate shows a toast naming the required stage, and the navigation ends there.
 */
#include "data/enums/navigation.h"
#include "data/enums/quests.h"
#include "data/game_const.h"
#include "data/tables/scenario.h"
#include "data/text_key.h"
#include "foundation/localize.h"
#include "game/game_manager.h"
#include "game/lobby.h"
#include "game/screen_links.h"

using enum eNaviPositionType;

namespace {

TEXT_KEY(StageLabelText, "Quest", 48);
TEXT_KEY(LockedText, "UI", 332);

}  // namespace

void GameLobby::QuestNavigation(eNaviPositionType type) {
    if (!IsInLobby()) return;
    switch (type) {
        case NPT_DrawMenu_Weapon:
        case NPT_DrawMenu_Character:
        case NPT_DrawMenu_Daily:
        case NPT_DrawMenu_Free:
            // Passing true leaves the decision to the cleared stage, or to isUnlockContents, which
            // opens any gate.
            if (!PassGate(GameConst::DRAW_OPENSTAGEIDX, true)) return;
            break;
        default: break;
    }
    // Place returns a callable, which is run at once.
    Place(type)();
}

bool GameLobby::IsGateOpen(int stageIdx, bool unlocked) const {
    return Hub.isUnlockContents ||
           (unlocked && Hub.GetRecordData(eRecordDataType::RDT_Scenario_MaxClearStage) >= stageIdx);
}

bool GameLobby::PassGate(int stageIdx, bool unlocked) {
    if (IsGateOpen(stageIdx, unlocked)) return true;
    const cScenario_Stage& stage = ScenarioTable().Scenario_Stage.Get(stageIdx);
    // The stage label is formatted first, then inserted into the locked message.
    OpenToast("UI", LockedText, {Localize::Format("Quest", StageLabelText, stage.AreaIDX, stage.StageName)});
    return false;
}
