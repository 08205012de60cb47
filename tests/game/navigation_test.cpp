/*
 * Follows shortcuts in the real lobby scene and checks which screen or popup ends up on top, first
 * in a new game and then in one with its stages cleared and its modes unlocked. The same table
 * serves both rounds.
 */
#include "data/enums/navigation.h"
#include "engine/scene/scenes.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "support/clock_test.h"

namespace {

using enum eNaviPositionType;

class Navigation : public ClockTest {
protected:
    void EnterLobby() {
        // Both flags are set before the scene loads, so that neither the tutorial nor a waiting
        // popup covers the screen under test.
        Hub().bSkipTuto = Hub().bDisableWaitingPopup = true;
        engine::Scenes::Get().Load("MainMenu_Scene");
        World().StepFor(0.2f);
    }

    /// The names of the screen and the popup that are on top after following a shortcut from the main screen.
    std::string Follow(eNaviPositionType target) {
        // Going back to the lobby first keeps the previous shortcut's screen out of the result.
        Hub().QuestNavigation(NPT_Lobby);
        Hub().QuestNavigation(target);
        World().Step();
        std::string names;
        // Either may be null and then adds nothing. The names are joined, so a popup over a screen
        // would fail a match against one name.
        for (const auto& top : {Hub().UIManager->GetCurUI<UIBase>(), Hub().UIManager->GetCurPopup<UIBase>()}) {
            if (top) names += top->Owner().Name();
        }
        return names;
    }
};

TEST_F(Navigation, ShortcutsLeadToTheirScreensBothInANewGameAndInAFinishedOne) {
    const struct {
        eNaviPositionType Target;
        std::string Opens;
        bool IsGated = false;
    } shortcuts[] = {{NPT_Scenario, "ScenarioUI"},
                     {NPT_PVP, "PVPUI", true},
                     {NPT_Defense, "DefenseUI", true},
                     {NPT_WeaponList, "WeaponListUI"},
                     {NPT_WeaponDetail_SG, "WeaponDetailUI"},  // A new game has no shotgun.
                     {NPT_CharacterDetail, "CharacterDetailUI"},
                     {NPT_MainShop_Material, "MainShopUI"},
                     {NPT_Quest_Achievement, "QuestUI"},
                     {NPT_DrawMenu_Free, "DrawMenuUI", true},
                     {NPT_PackagePopup, "PackageMenuPopup"},
                     {NPT_EventPopup, "EventMenuPopup"},
                     {NPT_BattlePassPopup, "PVPUIPvpBattlePassPopup"}};
    EnterLobby();
    // A gated shortcut must open nothing in a new game, hence the empty string.
    for (const auto& [target, opens, isGated] : shortcuts) EXPECT_EQ(Follow(target), isGated ? "" : opens);

    Quit();
    Launch();
    cheats::ClearStages(INT_MAX);
    cheats::ClearDefenseStages(INT_MAX);
    Game().isPVPUnlock = Game().isDEFUnlock = true;
    RestartAt(Now());  // The next stage of either mode is now one that does not exist.
    EnterLobby();
    for (const auto& [target, opens, isGated] : shortcuts) EXPECT_EQ(Follow(target), opens);
}

}  // namespace
