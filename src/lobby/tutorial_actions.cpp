// What a tap does at the tutorial steps that act for the player.

#include "data/enums/navigation.h"
#include "data/enums/weapons.h"
#include "engine/core/log.h"
#include "game/growth.h"
#include "game/play_state.h"
#include "game/save/game_data.h"
#include "game/screen_links.h"
#include "game/tutorials.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_ui_manager.h"
#include "lobby/stage/scenario_ui.h"
#include "lobby/stage/stage_rules.h"
#include "lobby/tutorial_ids.h"
#include "lobby/tutorial_ui.h"

namespace {

MainUIManager& Manager() {
    return LobbyAccess::UIManager();
}

/// Only when that screen is on top, which it is not when the tutorial that opens it was skipped.
template <class Screen, auto Action>
void On() {
    if (const auto screen = Manager().GetCurUI<Screen>()) std::invoke(Action, *screen);
}

/// The same for a screen that a layer above the lobby owns: it is known by its type, and the action by its name
/// among the screen's METHODS.
template <eUIType Screen, const char* const... Methods>
void Press() {
    if (Manager().GetCurUIType() != Screen) return;
    const auto screen = Manager().GetCurUI<UIBase>();
    for (const char* method : {Methods...}) {
        if (!screen->Call(method)) engine::LogError("the tutorial finds no {} on {}", method, engine::EnumName(Screen));
    }
}

constexpr const char LevelUp[] = "OnClickLevelUpBtn";
constexpr const char EquipPVP[] = "OnClickEquipPVPBtn";
constexpr const char EquipPVE[] = "OnClickEquipPVEBtn";
constexpr const char Close[] = "OnClickCloseBtn";
constexpr const char Matching[] = "OnClickMatching";
constexpr const char Draw10[] = "OnClickDraw10";
constexpr const char PlayStage[] = "OnClickPlayStageBtn";

void PressFirstSlot(ScenarioUI& screen) {
    screen.StageWeaponSlot[0]->OnClickWeaponBtn();
}

void GiveMachineGun() {
    Growth().AddWeapon(eWeaponType::WT_MG1);
    const cWeaponData& weapon = LobbyAccess::GameData().WeaponDic.at(eWeaponType::WT_MG1);
    Screens().WeaponGet(weapon, true);
}

/// The draw screen's own tutorial takes over the overlay.
void HandOverToDraw() {
    Tutorials().isTutorial = false;
    Place(eNaviPositionType::NPT_DrawMenu_Weapon)();
}

struct ScriptedAction {
    int Idx, Order;
    void (*Perform)();
};

constexpr ScriptedAction Actions[] = {
    {Tutorial::FirstStage, 2, [] { Manager().OpenUI(eUIType::Scenario); }},
    {Tutorial::FirstStage, 8, [] { stages::StartScenario(PlayState().curScenarioIdx); }},
    {Tutorial::ToWeapon, 5, On<ScenarioUI, PressFirstSlot>},
    {Tutorial::WeaponLevelUp, 1, Press<eUIType::WeaponDetail, LevelUp>},
    {Tutorial::WeaponLevelUp, 6, Press<eUIType::WeaponDetail, Close>},
    {Tutorial::Online, 2, [] { Manager().Lobby->OnClickPVPBtn(); }},
    {Tutorial::Online, 8, Press<eUIType::PVP, Matching>},
    {Tutorial::MachineGun, 4, GiveMachineGun},
    {Tutorial::MachineGun, 6, [] { Manager().CloseAllPopup(); }},
    {Tutorial::MachineGun, 10, On<ScenarioUI, PressFirstSlot>},
    {Tutorial::EquipMachineGun, 1, Press<eUIType::WeaponDetail, EquipPVP, EquipPVE>},
    {Tutorial::EquipMachineGun, 3, Press<eUIType::WeaponDetail, Close>},
    {Tutorial::ToSweep, 3, On<ScenarioUI, &ScenarioUI::OnClickSlaughterBtn>},
    {Tutorial::FirstDraw, 1, [] { Tutorials().SetTutoState(Tutorial::DrawGuide); }},
    {Tutorial::FirstDraw, 3, Press<eUIType::DrawMenu, Draw10>},
    {Tutorial::DrawGuide, 1, HandOverToDraw},
    {Tutorial::Defense, 6, [] { Manager().Lobby->OnClickDefenseMode(); }},
    {Tutorial::Defense, 17, Press<eUIType::Defense, PlayStage>},
};

}  // namespace

void TutorialUI::PerformAction() const {
    const auto* action = std::ranges::find_if(
        Actions, [this](const ScriptedAction& row) { return row.Idx == curIdx && row.Order == curOrder; });
    if (action != std::end(Actions)) action->Perform();
}
